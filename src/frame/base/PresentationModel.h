#pragma once
// The screens presented over the window's root as WindowView draws them, the last one on top:
// each with whether it is on its way out (a dismissal animates before the screen is released).
// A list model, so a presentation or dismissal keeps the pages of the other screens.
#include <QAbstractListModel>
#include <QList>
#include <QPointer>

namespace kelo {

class ViewController;

class PresentationModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum Role { ControllerRole = Qt::UserRole + 1, DismissingRole, AnimatedRole };

    explicit PresentationModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void append(ViewController *controller, bool animated);
    void markDismissing(ViewController *controller, bool animated);
    void remove(ViewController *controller);
    bool isDismissing(ViewController *controller) const;
    int count() const { return int(m_rows.size()); }

  private:
    struct Row {
        QPointer<ViewController> controller;
        bool dismissing = false;
        bool animated = true;
    };
    qsizetype indexOf(ViewController *controller) const;

    QList<Row> m_rows;
};

} // namespace kelo
