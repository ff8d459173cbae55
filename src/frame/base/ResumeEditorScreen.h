#pragma once
// What other screens need of the résumé editor, which lives in the account module: it is made from
// the storyboard by this identifier and takes the step to run once a save succeeded.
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

class ResumeEditorScreen {
  public:
    virtual ~ResumeEditorScreen() = default;
    // Runs after a successful save when the screen right below the editor is a job detail; never on
    // failure. Callers capture themselves weakly: the editor may outlive them.
    virtual void handleUpdateResumeSuccessBack(std::function<void()> callback) = 0;
};

} // namespace kelo
