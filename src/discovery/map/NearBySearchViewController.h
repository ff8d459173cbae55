#pragma once
// Place search: a keyword field in the bar; the return key searches the current city (page 0 of
// 10) with the map kit's place search; the places are listed with every character of a name that
// occurs in the field coloured; a tap pops the screen and then posts UpdateMapLocationNotification
// with the place. Only the latest search's answer is shown, and none after the screen has left
// the window; a search the kit refuses shows that nothing was found.
#include "base/ModelViewController.h"
#include "map/LatestSearchAnswer.h"
#include "map/MapTypes.h"
#include "map/PlaceSearch.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

namespace kelo {

class MyLoadingView;

class NearBySearchResultModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { NameRole = Qt::UserRole + 1, AddressRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setPlaces(const QList<MapPlace> &places);
    const QList<MapPlace> &places() const { return m_places; }

private:
    QList<MapPlace> m_places;
};

class NearBySearchViewController : public ModelViewController, public PlaceSearchDelegate {
    Q_OBJECT
    QML_NAMED_ELEMENT(NearBySearchController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QAbstractItemModel *results READ results CONSTANT)
    Q_PROPERTY(kelo::MyLoadingView *loadingView READ loadingView CONSTANT)
public:
    static constexpr int kPageCapacity = 10;
    static QColor highlightColor() { return QColor(0, 186, 255); }

    explicit NearBySearchViewController(QObject *parent = nullptr);

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    QAbstractItemModel *results() const { return m_results; }
    MyLoadingView *loadingView() const { return m_loadingView; }
    QList<MapPlace> searchResultArr() const { return m_results->places(); }
    PlaceSearch *poiSearch() const { return m_poiSearch; }

    // The return key: searches the field's text (or clears the list when it is empty).
    Q_INVOKABLE void searchAction();
    // A tap on a row.
    Q_INVOKABLE void selectRow(int row);

    // Which characters of the name are coloured: each one that occurs anywhere in the text.
    static QList<bool> highlightMask(const QString &name, const QString &text);
    // The name as rich text, those characters in the highlight colour.
    Q_INVOKABLE static QString highlightedName(const QString &name, const QString &text);

    void onGetPlaceResult(PlaceSearch *search, const QList<MapPlace> &places, int errorCode) override;

signals:
    void searchTextChanged();

protected:
    void layoutSubViews() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    QString m_searchText;
    NearBySearchResultModel *m_results;
    MyLoadingView *m_loadingView;
    QPointer<PlaceSearch> m_poiSearch;
    LatestSearchAnswer m_answers;
};

} // namespace kelo
