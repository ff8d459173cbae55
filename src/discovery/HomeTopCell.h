#pragma once
// The shortcut row under the home banner: three white buttons a third of the row wide, each an
// image over its title. A tap calls the host's callback with the item's title.
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace kelo {

class HomeTopCell : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(HomeTopCellModel)
    QML_UNCREATABLE("made by the home tab")
    // [{image, title}] in order; an item's index is its button's tag.
    Q_PROPERTY(QVariantList btnArr READ btnArr CONSTANT)
public:
    explicit HomeTopCell(QObject *parent = nullptr);

    QVariantList btnArr() const;
    QString titleAt(int tag) const;
    // Keeps the callback that receives a tapped item's title.
    void topCellBtnAction(std::function<void(const QString &title)> action);
    // A tap on the button with that tag.
    Q_INVOKABLE void topBtnAction(int tag);

private:
    std::function<void(const QString &)> m_btnAction;
};

} // namespace kelo
