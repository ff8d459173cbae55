#pragma once
// The app's look of bars, set once at launch (setAppStyle) and read by the QML of navigation and
// tab bars: white bars, bold 18-point black titles, the back arrow "nav_back" without a title, tab
// titles grey (133,133,133) and accent orange (254,121,30) when selected.
#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace kelo {

class AppStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool applied READ isApplied NOTIFY changed)
    Q_PROPERTY(QColor navigationBarColor READ navigationBarColor NOTIFY changed)
    Q_PROPERTY(QColor navigationTitleColor READ navigationTitleColor NOTIFY changed)
    Q_PROPERTY(int navigationTitlePixelSize READ navigationTitlePixelSize NOTIFY changed)
    Q_PROPERTY(bool navigationTitleBold READ navigationTitleBold NOTIFY changed)
    Q_PROPERTY(QString backImage READ backImage NOTIFY changed)
    Q_PROPERTY(bool backTitleHidden READ backTitleHidden NOTIFY changed)
    Q_PROPERTY(QColor tabBarColor READ tabBarColor NOTIFY changed)
    Q_PROPERTY(QColor tabTitleColor READ tabTitleColor NOTIFY changed)
    Q_PROPERTY(QColor tabTitleSelectedColor READ tabTitleSelectedColor NOTIFY changed)
    Q_PROPERTY(bool tabSelectionIndicator READ tabSelectionIndicator NOTIFY changed)
public:
    static AppStyle *instance();
    static AppStyle *create(QQmlEngine *, QJSEngine *);

    // The launch's first step. The values hold from the start; this marks them as the app's.
    void apply();
    bool isApplied() const { return m_applied; }

    QColor navigationBarColor() const { return QColor(255, 255, 255); }
    QColor navigationTitleColor() const { return QColor(0, 0, 0); }
    int navigationTitlePixelSize() const { return 18; }
    bool navigationTitleBold() const { return true; }
    QString backImage() const { return QStringLiteral("nav_back"); }
    bool backTitleHidden() const { return true; }
    QColor tabBarColor() const { return QColor(255, 255, 255); }
    QColor tabTitleColor() const { return QColor(133, 133, 133); }
    QColor tabTitleSelectedColor() const { return QColor(254, 121, 30); }
    bool tabSelectionIndicator() const { return false; }

signals:
    void changed();

private:
    explicit AppStyle(QObject *parent = nullptr);
    bool m_applied = false;
};

} // namespace kelo
