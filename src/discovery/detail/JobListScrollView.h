#pragma once
// The horizontal strip of job cards under a detail (similar jobs of the job and express-job
// details and of the sign-up details; the employer's jobs). The host hands it records with
// setItemArr (ZRSimilarJobInfo or ZRCorpJobInfo) and a tap callback; each card fills itself:
//  - ZRSimilarJobInfo: the employer's logo, the job type's logo when that is empty or fails;
//  - ZRCorpJobInfo: always the job type's logo;
//  - name, and the pay "%d%@" (pay and pay-unit name; the bare number without a unit name).
// JobListScrollView.qml draws it: cards of 100 x 120, 10 apart, scrolling sideways.
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace kelo {

class JobListScrollView : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(JobStrip)
    QML_UNCREATABLE("made by the detail screens")
    // One map per card: {name, salary, sources} (sources: image addresses in the order tried).
    Q_PROPERTY(QVariantList cards READ cards NOTIFY itemArrChanged)
    Q_PROPERTY(int count READ count NOTIFY itemArrChanged)
public:
    static constexpr qreal kItemWidth = 100;
    static constexpr qreal kItemHeight = 120;
    static constexpr qreal kSpacing = 10;

    explicit JobListScrollView(QObject *parent = nullptr);

    // Replaces the records and reloads every card.
    void setItemArr(const QVariantList &items);
    QVariantList itemArr() const { return m_itemArr; }
    int count() const { return m_itemArr.size(); }
    QVariantList cards() const { return m_cards; }

    // The tap callback: gets the index of the tapped card.
    void jobListScrollViewDidSelected(std::function<void(int)> selected) { m_selected = std::move(selected); }
    // A tap on a card; without a callback nothing happens.
    Q_INVOKABLE void didSelectItemAtIndex(int index);

    // A card's content for one record (an empty map for a record of another type).
    static QVariantMap cardFor(const QVariant &record);
    // "%d%@": the pay and the name of its unit in the pay-unit dictionary.
    static QString payText(int pay, int payUnit);

signals:
    void itemArrChanged();

private:
    QVariantList m_itemArr;
    QVariantList m_cards;
    std::function<void(int)> m_selected;
};

} // namespace kelo
