#pragma once
// An alert or action sheet, as the phone toolkit shows them: a title, a message, buttons and a tag.
// An alert may carry one plain text field (PlainTextInput); its text comes with the answer.
// It is asked for through a screen (or the app delegate), kept by the window until a button is
// pressed, rendered by AlertLayer.qml, and answered through its handler or its delegate.
// Tests read Window::alerts() and press buttons with clickButtonAtIndex, without any window shown.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace kelo {

class AlertView;

// The one alert answer operation of a screen or of the app delegate; tells alerts apart by tag.
class AlertViewDelegate {
  public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex) = 0;
};

class AlertView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("alerts are asked for through a screen")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QStringList buttonTitles READ buttonTitles CONSTANT)
    Q_PROPERTY(int cancelButtonIndex READ cancelButtonIndex CONSTANT)
    Q_PROPERTY(int tag READ tag CONSTANT)
    Q_PROPERTY(Style style READ style CONSTANT)
    Q_PROPERTY(bool hasTextField READ hasTextField CONSTANT)
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)
    Q_PROPERTY(bool latinKeyboard READ latinKeyboard CONSTANT)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  public:
    enum Style { Alert, ActionSheet, PlainTextInput };
    Q_ENUM(Style)
    using Handler = std::function<void(int buttonIndex)>;
    using TextHandler = std::function<void(int buttonIndex, const QString &text)>;

    // Buttons keep their order: index 0 is the first title. cancelButtonIndex -1 means none.
    AlertView(const QString &title, const QString &message, const QStringList &buttonTitles,
              int cancelButtonIndex = -1, Style style = Alert, QObject *parent = nullptr);

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QStringList buttonTitles() const { return m_buttonTitles; }
    int cancelButtonIndex() const { return m_cancelButtonIndex; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    Style style() const { return m_style; }

    // The text field of a PlainTextInput alert: its placeholder, whether it asks for the Latin
    // (ASCII-capable) keyboard, and what the student typed, as typed (not trimmed).
    bool hasTextField() const { return m_style == PlainTextInput; }
    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString &placeholder) { m_placeholder = placeholder; }
    bool latinKeyboard() const { return m_latinKeyboard; }
    void setLatinKeyboard(bool latin) { m_latinKeyboard = latin; }
    QString text() const { return m_text; }
    void setText(const QString &text);

    // The answer goes to the handler when one is set, else to the delegate's alert operation.
    // The guard is the delegate as a QObject: once it is destroyed nothing is called.
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // The same with the field's text (the delegate reads text() instead).
    void setTextHandler(TextHandler handler);
    void setDelegate(AlertViewDelegate *delegate, QObject *guard);

    // The student pressed a button: the alert closes (the window lets go of it) and then answers.
    // An index outside the buttons closes it without an answer.
    Q_INVOKABLE void clickButtonAtIndex(int buttonIndex);
    bool isAnswered() const { return m_answered; }

  signals:
    void dismissed(int buttonIndex);
    void textChanged();

  private:
    QString m_title;
    QString m_message;
    QStringList m_buttonTitles;
    int m_cancelButtonIndex = -1;
    int m_tag = 0;
    Style m_style = Alert;
    QString m_placeholder;
    QString m_text;
    bool m_latinKeyboard = true;
    Handler m_handler;
    AlertViewDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateGuard;
    bool m_answered = false;
};

} // namespace kelo
