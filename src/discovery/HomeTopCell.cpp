#include "HomeTopCell.h"

#include <QVariantMap>

namespace kelo {

namespace {
struct Item {
    const char *image;
    const char *title;
};
constexpr Item kItems[] = {
    {"home_rmzw", "热门职位"},
    {"home_sbjz", "身边兼职"},
    {"home_kzrw", "宅赚任务"},
};
} // namespace

HomeTopCell::HomeTopCell(QObject *parent) : QObject(parent) {}

QVariantList HomeTopCell::btnArr() const
{
    QVariantList items;
    for (const Item &item : kItems)
        items.append(QVariantMap{{QStringLiteral("image"), QString::fromLatin1(item.image)},
                                 {QStringLiteral("title"), QString::fromUtf8(item.title)}});
    return items;
}

QString HomeTopCell::titleAt(int tag) const
{
    if (tag < 0 || tag >= int(std::size(kItems)))
        return QString();
    return QString::fromUtf8(kItems[tag].title);
}

void HomeTopCell::topCellBtnAction(std::function<void(const QString &)> action)
{
    m_btnAction = std::move(action);
}

void HomeTopCell::topBtnAction(int tag)
{
    const QString title = titleAt(tag);
    if (m_btnAction && !title.isNull())
        m_btnAction(title);
}

} // namespace kelo
