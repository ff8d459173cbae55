#include "Storyboard.h"

#include "ViewController.h"

#include <QDebug>
#include <QFile>

namespace kelo {

QUrl qmlScreenUrl(const QString &moduleUri, const QString &typeName)
{
    // A module's QML files keep their folders (login/LoginViewController.qml): the module's qmldir
    // says where each type's file is.
    static QHash<QString, QHash<QString, QString>> typeFiles;
    QString modulePath = moduleUri;
    modulePath.replace(QLatin1Char('.'), QLatin1Char('/'));
    auto it = typeFiles.find(moduleUri);
    if (it == typeFiles.end()) {
        QHash<QString, QString> files;
        QFile qmldir(QStringLiteral(":/qt/qml/%1/qmldir").arg(modulePath));
        if (qmldir.open(QIODevice::ReadOnly | QIODevice::Text)) {
            while (!qmldir.atEnd()) {
                const QStringList parts =
                    QString::fromUtf8(qmldir.readLine()).simplified().split(QLatin1Char(' '));
                if (parts.size() == 3 && parts.at(2).endsWith(QLatin1String(".qml")))
                    files.insert(parts.at(0), parts.at(2));
            }
        }
        it = typeFiles.insert(moduleUri, files);
    }
    const QString file = it->value(typeName, typeName + QStringLiteral(".qml"));
    return QUrl(QStringLiteral("qrc:/qt/qml/%1/%2").arg(modulePath, file));
}

Storyboard &Storyboard::main()
{
    static Storyboard storyboard;
    return storyboard;
}

void Storyboard::registerScreen(const QString &identifier, const QUrl &qmlSource, Factory factory)
{
    if (identifier.isEmpty() || !factory)
        return;
    m_entries.insert(identifier, Entry{qmlSource, std::move(factory)});
}

void Storyboard::unregisterScreen(const QString &identifier)
{
    m_entries.remove(identifier);
}

ViewController *Storyboard::instantiateViewControllerWithIdentifier(const QString &identifier) const
{
    const auto it = m_entries.constFind(identifier);
    if (it == m_entries.constEnd()) {
        qInfo().noquote() << "kelo: the screen" << identifier << "is not available yet";
        return nullptr;
    }
    ViewController *controller = it->factory();
    if (!controller)
        return nullptr;
    controller->setStoryboardIdentifier(identifier);
    if (controller->qmlSource().isEmpty())
        controller->setQmlSource(it->qmlSource);
    return controller;
}

} // namespace kelo
