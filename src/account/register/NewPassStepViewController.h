#pragma once
// Step 3 of registration and of password reset: the new password twice, for the phone and the SMS
// code that step 2 hands on. Return in the password field moves to the repetition. Each flow has
// its own form rule, applied at every edit, and its own next step.
#include "base/ModelTableViewController.h"

#include <QString>

namespace kelo {

class NewPassStepViewController : public ModelTableViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(NewPassStepController)
    QML_UNCREATABLE("use a flow's step 3")
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY flowChanged)
    Q_PROPERTY(QString captcha READ captcha WRITE setCaptcha NOTIFY flowChanged)
    Q_PROPERTY(QString passText READ passText NOTIFY fieldsChanged)
    Q_PROPERTY(QString rePassText READ rePassText NOTIFY fieldsChanged)
    Q_PROPERTY(bool nextEnabled READ isNextEnabled NOTIFY fieldsChanged)
  public:
    explicit NewPassStepViewController(QObject *parent = nullptr);

    QString phone() const { return m_phone; }
    void setPhone(const QString &phone);
    QString captcha() const { return m_captcha; }
    void setCaptcha(const QString &captcha);
    QString passText() const { return m_passText; }
    QString rePassText() const { return m_rePassText; }
    bool isNextEnabled() const { return m_nextEnabled; }

    Q_INVOKABLE void passEdited(const QString &text);
    Q_INVOKABLE void rePassEdited(const QString &text);
    Q_INVOKABLE void passFieldReturn();

  signals:
    void flowChanged();
    void fieldsChanged();
    void focusRePassField();

  protected:
    // Takes nextEnabled from the flow's rule and tells the view the fields changed.
    void applyFormRule();
    virtual bool isFormComplete() const = 0;

  private:
    QString m_phone;
    QString m_captcha;
    QString m_passText;
    QString m_rePassText;
    bool m_nextEnabled = false;
};

} // namespace kelo
