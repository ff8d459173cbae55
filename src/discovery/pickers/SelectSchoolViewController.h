#pragma once
// The school picker ("选择学校"): the schools of one city from the shipped database, narrowed by a
// search text (a school matches when its pinyin contains the text, in any case, or its name
// contains it as typed); a tap hands the school to the selectedSchoolAction handed over and pops.
#include "base/ModelViewController.h"
#include "base/ResumePickerScreens.h"
#include "records/ZRSchoolInfo.h"

#include <QStringList>
#include <functional>

namespace kelo {

class SelectSchoolViewController : public ModelViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(SelectSchoolController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(int cityId READ cityId WRITE setCityId NOTIFY cityIdChanged)
    Q_PROPERTY(kelo::SelectedSchoolAction selectedSchoolAction WRITE getSelectedSchool)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchResultChanged)
    Q_PROPERTY(QStringList schoolNames READ schoolNames NOTIFY dataChanged)
    Q_PROPERTY(QStringList searchResultNames READ searchResultNames NOTIFY searchResultChanged)
    Q_PROPERTY(bool searching READ isSearching NOTIFY searchResultChanged)
public:
    Q_INVOKABLE explicit SelectSchoolViewController(QObject *parent = nullptr);

    int cityId() const { return m_cityId; }
    void setCityId(int cityId);
    void getSelectedSchool(SelectedSchoolAction callback)
    {
        m_selectedSchool = std::move(callback);
    }

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    bool isSearching() const { return !m_searchText.isEmpty(); }

    QList<ZRSchoolInfo> dataArr() const { return m_dataArr; }
    QList<ZRSchoolInfo> searchResultArr() const { return m_searchResultArr; }
    QStringList schoolNames() const;
    QStringList searchResultNames() const;

    static QList<ZRSchoolInfo> search(const QList<ZRSchoolInfo> &schools, const QString &text);

    // A tap on a row of the whole list or of the results.
    Q_INVOKABLE void didSelectRow(bool inResults, int row);

signals:
    void cityIdChanged();
    void dataChanged();
    void searchResultChanged();

protected:
    void layoutSubViews() override;

private:
    int m_cityId = 0;
    QString m_searchText;
    QList<ZRSchoolInfo> m_dataArr;
    QList<ZRSchoolInfo> m_searchResultArr;
    SelectedSchoolAction m_selectedSchool;
};

} // namespace kelo
