#pragma once
// Changing the signed-in student's password. Form rule: the finish button is touchable while the
// old and the new password are each 6 to 20 characters long. A successful change ends the session
// (the login record is deleted), tells the side bar ("1", stack rooted at RootViewController) or
// the Mine tab ("2", rooted at MyViewController) through ChangeLoginPassSuccessNotification, and
// returns to the root of the stack. The session ends and the change is told also when the student
// left this screen while it was on its way.
#include "base/ModelTableViewController.h"

#include <QString>

class ZRReply;

namespace kelo {

class ChangeLoginPassViewController : public ModelTableViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(ChangeLoginPassController)
    Q_PROPERTY(QString oldPassText READ oldPassText WRITE setOldPassText NOTIFY oldPassTextChanged)
    // The new password (the field PassField).
    Q_PROPERTY(QString passText READ passText WRITE setPassText NOTIFY passTextChanged)
    Q_PROPERTY(bool oldPassVisible READ isOldPassVisible NOTIFY passVisibilityChanged)
    Q_PROPERTY(bool passVisible READ isPassVisible NOTIFY passVisibilityChanged)
    Q_PROPERTY(bool finishEnabled READ isFinishEnabled NOTIFY finishEnabledChanged)
  public:
    // Each eye button sits right after its field: the field's tag is the button's tag minus 1.
    static constexpr int kOldPassFieldTag = 1;
    static constexpr int kOldPassEyeTag = 2;
    static constexpr int kPassFieldTag = 3;
    static constexpr int kPassEyeTag = 4;

    explicit ChangeLoginPassViewController(QObject *parent = nullptr);

    QString oldPassText() const { return m_oldPassText; }
    QString passText() const { return m_passText; }
    void setOldPassText(const QString &text);
    void setPassText(const QString &text);
    bool isOldPassVisible() const { return m_oldPassVisible; }
    bool isPassVisible() const { return m_passVisible; }
    bool isFinishEnabled() const { return m_finishEnabled; }

    Q_INVOKABLE void oldPassEdited(const QString &text);
    Q_INVOKABLE void passEdited(const QString &text);
    Q_INVOKABLE void oldPassFieldReturn();
    Q_INVOKABLE void passFieldReturn();

    Q_INVOKABLE void finishAction();
    // The pressed eye button's tag; unknown tags change nothing.
    Q_INVOKABLE void showPassAction(int eyeButtonTag);

    int numberOfSections() const override { return 1; }
    int numberOfRowsInSection(int section) const override { return section == 0 ? 3 : 0; }

  signals:
    void oldPassTextChanged();
    void passTextChanged();
    void passVisibilityChanged();
    void finishEnabledChanged();
    void focusPassField();

  private:
    void applyFormRule();
    // What the change is announced with for this screen's stack ("1", "2"), empty for none.
    QString announcedPath() const;
    void handleChangeReply(const ZRReply &reply);

    QString m_oldPassText;
    QString m_passText;
    bool m_oldPassVisible = false;
    bool m_passVisible = false;
    bool m_finishEnabled = false;
};

} // namespace kelo
