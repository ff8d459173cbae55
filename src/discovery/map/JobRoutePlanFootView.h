#pragma once
// The route footer's state: one pager page per plan ("方案N", name, detail) over the current
// plan's step list, and the arrow that is selected while the footer is raised. When the pager
// comes to rest on another page the page callback is told (the route screen draws that plan);
// resting on the same page only reloads the list. JobRoutePlanFootView.qml draws it.
#include "JobRoutePlanFootInfo.h"

#include <QAbstractListModel>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace kelo {

// The current plan's rows: text (rich), image ("xlgh_qd", "xlgh_zd" or none), height.
class JobRoutePlanFootRowModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { TextRole = Qt::UserRole + 1, PlainTextRole, ImageRole, HeightRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    friend class JobRoutePlanFootView;
    struct Row {
        QString rich;
        QString plain;
        QString image;
        qreal height = 44;
    };
    QList<Row> m_rows;
};

class JobRoutePlanFootView : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(JobRoutePlanFootState)
    QML_UNCREATABLE("made by the route screen")
    Q_PROPERTY(QVariantList pages READ pages NOTIFY footInfosChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY footInfosChanged)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool topArrowSelected READ isTopArrowSelected WRITE setTopArrowSelected NOTIFY topArrowSelectedChanged)
public:
    explicit JobRoutePlanFootView(QObject *parent = nullptr);

    void setFootInfosArr(const QList<JobRoutePlanFootInfo> &infos);
    QList<JobRoutePlanFootInfo> footInfosArr() const { return m_infos; }
    // The page callback (replaces the one before; an empty one clears it).
    void getSelectedResult(std::function<void(int page)> result);

    QVariantList pages() const;
    int pageCount() const { return int(m_infos.size()); }
    int currentPage() const { return m_currentPage; }
    QAbstractItemModel *rows() const { return m_rows; }
    int rowCount() const { return int(m_rows->m_rows.size()); }
    QString rowPlainText(int row) const;
    qreal rowHeight(int row) const;
    int reloadCount() const { return m_reloads; }

    bool isTopArrowSelected() const { return m_topArrowSelected; }
    void setTopArrowSelected(bool selected);

    // The pager came to rest at this horizontal offset with pages this wide.
    Q_INVOKABLE void pagerDidEndScrolling(qreal contentX, qreal pageWidth);

    // Width the step texts wrap in (the screen's width less 30).
    void setScreenWidth(qreal width) { m_screenWidth = width; }

    static qreal rowHeightFor(const QString &text, qreal screenWidth);

signals:
    void footInfosChanged();
    void currentPageChanged();
    void topArrowSelectedChanged();

private:
    void reloadRows();

    QList<JobRoutePlanFootInfo> m_infos;
    std::function<void(int)> m_result;
    int m_currentPage = 0;
    bool m_topArrowSelected = false;
    qreal m_screenWidth = 375;
    int m_reloads = 0;
    JobRoutePlanFootRowModel *m_rows;
};

} // namespace kelo
