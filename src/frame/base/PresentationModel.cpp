#include "PresentationModel.h"

#include "ViewController.h"

namespace kelo {

PresentationModel::PresentationModel(QObject *parent) : QAbstractListModel(parent) {}

int PresentationModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PresentationModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case ControllerRole:
        return QVariant::fromValue(static_cast<QObject *>(row.controller.data()));
    case DismissingRole:
        return row.dismissing;
    case AnimatedRole:
        return row.animated;
    default:
        return {};
    }
}

QHash<int, QByteArray> PresentationModel::roleNames() const
{
    return {{ControllerRole, "controller"}, {DismissingRole, "dismissing"}, {AnimatedRole, "animated"}};
}

qsizetype PresentationModel::indexOf(ViewController *controller) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).controller == controller)
            return i;
    return -1;
}

void PresentationModel::append(ViewController *controller, bool animated)
{
    if (!controller || indexOf(controller) >= 0)
        return;
    const int at = int(m_rows.size());
    beginInsertRows(QModelIndex(), at, at);
    m_rows.append({controller, false, animated});
    endInsertRows();
}

void PresentationModel::markDismissing(ViewController *controller, bool animated)
{
    const qsizetype at = indexOf(controller);
    if (at < 0)
        return;
    m_rows[at].dismissing = true;
    m_rows[at].animated = animated;
    emit dataChanged(index(int(at)), index(int(at)), {DismissingRole, AnimatedRole});
}

void PresentationModel::remove(ViewController *controller)
{
    // A destroyed screen is looked up as null.
    const qsizetype at = indexOf(controller);
    if (at < 0)
        return;
    beginRemoveRows(QModelIndex(), int(at), int(at));
    m_rows.removeAt(at);
    endRemoveRows();
}

bool PresentationModel::isDismissing(ViewController *controller) const
{
    const qsizetype at = indexOf(controller);
    return at >= 0 && m_rows.at(at).dismissing;
}

} // namespace kelo
