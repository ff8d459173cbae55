#pragma once
// The city picker ("选择城市"): the located city, the hot cities and every city under its letter,
// with a side index. Current-city mode (default): the server's list, the choice becomes the current
// city. Résumé mode (isResume): the shipped list, no hot cities, the choice goes to the
// selectedCityAction handed over and nothing is saved. Either way the picker pops on a choice.
// The letter grouping runs on a worker over a copy of the list; its result is installed on the
// main thread in one step, and dropped when the picker is gone.
#include "CityGrouping.h"
#include "base/ModelViewController.h"
#include "base/ResumePickerScreens.h"

#include <QPointer>
#include <QVariantList>
#include <functional>
#include <memory>

class LocationHelper;

namespace kelo {

class SelectCityViewController : public ModelViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(SelectCityController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(bool isResume READ isResume WRITE setIsResume NOTIFY modeChanged)
    Q_PROPERTY(kelo::SelectedCityAction selectedCityAction WRITE getSelectedCity)
    Q_PROPERTY(QString currentCityName READ currentCityName NOTIFY currentCityChanged)
    // The list as QML shows it, one entry per row: {kind: "header", title, letter (bool)},
    // {kind: "grid", section (0 located, 1 hot), cities: [names], height} or {kind: "city", name,
    // section (letter section), row}.
    Q_PROPERTY(QVariantList tableRows READ tableRows NOTIFY tableChanged)
    Q_PROPERTY(QStringList indexTitleArr READ indexTitleArr NOTIFY tableChanged)
    // For each index letter, the table row of its section's header.
    Q_PROPERTY(QList<int> indexRows READ indexRows NOTIFY tableChanged)
    Q_PROPERTY(qreal screenWidth READ screenWidth WRITE setScreenWidth NOTIFY screenWidthChanged)
public:
    static QString locatingText() { return QStringLiteral("定位中"); }
    static QString locateFailedText() { return QStringLiteral("定位失败"); }

    Q_INVOKABLE explicit SelectCityViewController(QObject *parent = nullptr);
    ~SelectCityViewController() override;

    bool isResume() const { return m_isResume; }
    void setIsResume(bool isResume);
    void getSelectedCity(SelectedCityAction callback)
    {
        m_selectedCity = std::move(callback);
    }

    Q_INVOKABLE void locateCurrentCity();
    Q_INVOKABLE void getCityList();

    // --- taps
    // A button of the located-city (section 0) or hot-city (section 1) row.
    Q_INVOKABLE void selectedGridCity(int section, int index);
    // A row of letter section `section`.
    Q_INVOKABLE void didSelectCity(int section, int row);

    // --- state
    const ZRCityInfo &currentCityInfo() const { return m_currentCityInfo; }
    QString currentCityName() const { return m_currentCityInfo.name; }
    QList<ZRCityInfo> hotCityArr() const { return m_hotCityArr; }
    QList<ZRCityInfo> itemArr() const { return m_grouping.cities; }
    QStringList sectionTitleArr() const { return m_grouping.sectionTitleArr; }
    QList<int> indexArr() const { return m_grouping.indexArr; }
    QStringList indexTitleArr() const { return m_grouping.indexTitleArr; }
    const QList<QList<ZRCityInfo>> &letterSections() const { return m_grouping.sections; }
    int numberOfSections() const;
    // The table section that index entry j opens.
    int sectionForIndexEntry(int j) const { return j + (m_isResume ? 1 : 2); }
    qreal heightForGridSection(int section) const;
    QVariantList tableRows() const { return m_tableRows; }
    QList<int> indexRows() const { return m_indexRows; }
    qreal screenWidth() const { return m_screenWidth; }
    void setScreenWidth(qreal width);
    bool isGrouping() const { return m_grouping_pending > 0; }

signals:
    void modeChanged();
    void currentCityChanged();
    void tableChanged();
    void screenWidthChanged();
    // Tests: a grouping result was installed (on the main thread).
    void groupingInstalled();

protected:
    void layoutSubViews() override;
    void firstLoad() override;

private:
    void setCurrentCity(const ZRCityInfo &city);
    void group(const QList<ZRCityInfo> &cities);
    void choose(const ZRCityInfo &city);
    void reloadTable();

    bool m_isResume = false;
    ZRCityInfo m_currentCityInfo;
    QList<ZRCityInfo> m_hotCityArr;
    CityGrouping m_grouping;
    std::unique_ptr<LocationHelper> m_lHelper;
    SelectedCityAction m_selectedCity;
    QVariantList m_tableRows;
    QList<int> m_indexRows;
    qreal m_screenWidth = 375;
    int m_grouping_pending = 0;
};

} // namespace kelo
