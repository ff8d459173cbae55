#pragma once
// The marker view of a job: an orange bubble with the job's type name over a small pointer, and
// a callout with the job line (name, pay, arrow; opens the job) and "线路规划" (plans a route).
// A reused view is set up again from the marker it is bound to, so it always shows and acts on
// that marker's job.
#include "JobPointAnnotation.h"
#include "map/MapAnnotationView.h"
#include "text/ProjectUtilText.h"

#include <QPointer>

namespace kelo {

class JobAnnotationViewDelegate {
public:
    virtual ~JobAnnotationViewDelegate() = default;
    virtual void jobAnnotationViewJumpToDetailWithJobPointAnnotation(JobPointAnnotation *annotation) = 0;
    virtual void jobAnnotationViewJumpToRoutePlanlWithJobPointAnnotation(JobPointAnnotation *annotation) = 0;
};

class JobAnnotationView : public MapPinAnnotationView {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("marker views are made in C++")
    Q_PROPERTY(QString typeName READ typeName NOTIFY contentChanged)
    Q_PROPERTY(QString jobLineText READ jobLineText NOTIFY contentChanged)
    Q_PROPERTY(qreal jobLineWidth READ jobLineWidth NOTIFY contentChanged)
public:
    static QString reuseId() { return QStringLiteral("NomalAnnotation"); }
    static constexpr qreal kBubbleHeight = 35;
    static constexpr qreal kHeight = 42;
    static constexpr qreal kCalloutHeight = 86;

    JobAnnotationView(JobPointAnnotation *annotation, const QString &reuseIdentifier, QObject *parent = nullptr);

    void setAnnotation(MapAnnotation *annotation) override;
    JobPointAnnotation *jobAnnotation() const;

    // Not owned; a delegate that is a QObject is forgotten when it is destroyed.
    void setDelegate(JobAnnotationViewDelegate *delegate);
    JobAnnotationViewDelegate *delegate() const;

    QString typeName() const { return m_typeName; }
    // The job line as rich text, and its one-line width.
    QString jobLineText() const { return m_jobLine.richText(); }
    ProjectUtil::StyledText jobLine() const { return m_jobLine; }
    qreal jobLineWidth() const { return m_jobLineWidth; }

    // The callout's buttons.
    Q_INVOKABLE void jumpToJobDetail();
    Q_INVOKABLE void routePlanAction();

    // "<name>  " in 17 black, the pay text, three blanks and the arrow "sbjz_jt" (12 × 12).
    static ProjectUtil::StyledText getJobInfoAttStringWithName(const QString &name, int pay, int payUnit);
    static qreal styledWidth(const ProjectUtil::StyledText &text, qreal defaultSize);

signals:
    void contentChanged();

private:
    void setUpFromAnnotation();

    JobAnnotationViewDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    QString m_typeName;
    ProjectUtil::StyledText m_jobLine;
    qreal m_jobLineWidth = 0;
};

} // namespace kelo
