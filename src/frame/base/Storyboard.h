#pragma once
// The storyboard "Main": the table from screen identifiers to the factories that make the screen's
// controller, each with the QML file that lays the screen out. Each module fills it from one
// registration function (registerAccountScreens and the like) that main() and the tests call;
// nothing registers itself. An identifier whose screen is not built yet is simply not in the table:
// instantiating it gives nullptr, and the screens say so to the student instead of failing.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace kelo {

class ViewController;

// The address of a QML type's file in one of the app's modules, wherever the file sits in the
// module's folders: qmlScreenUrl("Kelo.Account", "LoginViewController").
QUrl qmlScreenUrl(const QString &moduleUri, const QString &typeName);

class Storyboard {
  public:
    using Factory = std::function<ViewController *()>;

    // The app's one storyboard (main thread only).
    static Storyboard &main();

    // Registering an identifier again replaces the earlier entry.
    void registerScreen(const QString &identifier, const QUrl &qmlSource, Factory factory);
    template <class T> void registerScreen(const QString &identifier, const QUrl &qmlSource)
    {
        registerScreen(identifier, qmlSource, [] { return static_cast<ViewController *>(new T); });
    }
    void unregisterScreen(const QString &identifier);

    bool isAvailable(const QString &identifier) const { return m_entries.contains(identifier); }
    QStringList identifiers() const { return m_entries.keys(); }
    QUrl qmlSource(const QString &identifier) const { return m_entries.value(identifier).qmlSource; }

    // A new controller without parent (the caller owns it until it is pushed), its storyboard
    // identifier and QML file set; nullptr, with one log line, when the identifier is unknown.
    ViewController *instantiateViewControllerWithIdentifier(const QString &identifier) const;
    template <class T> T *instantiate(const QString &identifier) const
    {
        return qobject_cast<T *>(instantiateViewControllerWithIdentifier(identifier));
    }

  private:
    struct Entry {
        QUrl qmlSource;
        Factory factory;
    };
    QHash<QString, Entry> m_entries;
};

// Shown when a screen asks for one whose identifier is not registered yet.
inline QString notYetAvailableText()
{
    return QStringLiteral("该功能暂未开放");
}

} // namespace kelo
