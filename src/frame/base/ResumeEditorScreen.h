#pragma once
// What other screens need of the résumé editor, which lives in the account module: it is made from
// the storyboard by this identifier and is handed, as "updateResumeSuccessBack"
// (ResumeSavedAction), the step to run once a save succeeded.
//
// That step runs after a successful save when the screen right below the editor is a job detail;
// never on failure. Callers capture themselves weakly: the editor may outlive them.
#include <QString>
#include <functional>

namespace kelo {

inline QString resumeEditorIdentifier()
{
    return QStringLiteral("MyResumeViewController");
}
inline QString resumeEditorTitle()
{
    return QStringLiteral("我的简历");
}

using ResumeSavedAction = std::function<void()>;

} // namespace kelo
