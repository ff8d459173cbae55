#pragma once
// The app's look of bars, the one source that NavigationBar.qml and TabBarView.qml read: white
// bars, bold 18-point black titles, the back arrow without a title, tab titles grey
// (133,133,133) and accent orange (254,121,30) when selected, and the translucent black bar that
// full-screen screens lay over their content. Set once at launch (setAppStyle); every value can be
// changed later and the bars follow.
#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// A value of the style: a getter, a setter that tells the bars, and its storage.
#define KELO_STYLE_VALUE(Type, name, Setter, initial)                                              \
  public:                                                                                          \
    Type name() const { return m_##name; }                                                         \
    void Setter(const Type &value)                                                                 \
    {                                                                                              \
        if (m_##name == value)                                                                     \
            return;                                                                                \
        m_##name = value;                                                                          \
        emit changed();                                                                            \
    }                                                                                              \
                                                                                                   \
  private:                                                                                         \
    Type m_##name = initial;

namespace kelo {

class AppStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool applied READ isApplied NOTIFY changed)
    Q_PROPERTY(QColor navigationBarColor READ navigationBarColor WRITE setNavigationBarColor NOTIFY changed)
    Q_PROPERTY(QColor navigationTitleColor READ navigationTitleColor WRITE setNavigationTitleColor NOTIFY changed)
    Q_PROPERTY(int navigationTitlePixelSize READ navigationTitlePixelSize WRITE setNavigationTitlePixelSize NOTIFY
                   changed)
    Q_PROPERTY(bool navigationTitleBold READ navigationTitleBold WRITE setNavigationTitleBold NOTIFY changed)
    Q_PROPERTY(QColor navigationBarLineColor READ navigationBarLineColor WRITE setNavigationBarLineColor NOTIFY
                   changed)
    Q_PROPERTY(int navigationBarHeight READ navigationBarHeight WRITE setNavigationBarHeight NOTIFY changed)
    Q_PROPERTY(QString backImage READ backImage CONSTANT)
    Q_PROPERTY(QColor backArrowColor READ backArrowColor WRITE setBackArrowColor NOTIFY changed)
    Q_PROPERTY(bool backTitleHidden READ backTitleHidden CONSTANT)
    // The bar of full-screen screens (photo browser), laid over their content.
    Q_PROPERTY(QColor translucentBarColor READ translucentBarColor WRITE setTranslucentBarColor NOTIFY changed)
    Q_PROPERTY(QColor translucentTitleColor READ translucentTitleColor WRITE setTranslucentTitleColor NOTIFY
                   changed)
    // How long a bar takes to slide away or fade (animated hiding, alpha changes).
    Q_PROPERTY(int barAnimationMs READ barAnimationMs WRITE setBarAnimationMs NOTIFY changed)
    // How long a pushed screen takes to slide in and a popped one to slide out, as long as the bar
    // above them: longer than the gap of a double tap, so its second tap finds the screens moving.
    Q_PROPERTY(int screenTransitionMs READ screenTransitionMs WRITE setScreenTransitionMs NOTIFY changed)
    Q_PROPERTY(QColor tabBarColor READ tabBarColor WRITE setTabBarColor NOTIFY changed)
    Q_PROPERTY(QColor tabBarLineColor READ tabBarLineColor WRITE setTabBarLineColor NOTIFY changed)
    Q_PROPERTY(QColor tabTitleColor READ tabTitleColor WRITE setTabTitleColor NOTIFY changed)
    Q_PROPERTY(QColor tabTitleSelectedColor READ tabTitleSelectedColor WRITE setTabTitleSelectedColor NOTIFY
                   changed)
    Q_PROPERTY(int tabTitlePixelSize READ tabTitlePixelSize WRITE setTabTitlePixelSize NOTIFY changed)
    Q_PROPERTY(bool tabSelectionIndicator READ tabSelectionIndicator CONSTANT)

    KELO_STYLE_VALUE(QColor, navigationBarColor, setNavigationBarColor, QColor(255, 255, 255))
    KELO_STYLE_VALUE(QColor, navigationTitleColor, setNavigationTitleColor, QColor(0, 0, 0))
    KELO_STYLE_VALUE(int, navigationTitlePixelSize, setNavigationTitlePixelSize, 18)
    KELO_STYLE_VALUE(bool, navigationTitleBold, setNavigationTitleBold, true)
    KELO_STYLE_VALUE(QColor, navigationBarLineColor, setNavigationBarLineColor, QColor(220, 220, 220))
    KELO_STYLE_VALUE(int, navigationBarHeight, setNavigationBarHeight, 44)
    KELO_STYLE_VALUE(QColor, backArrowColor, setBackArrowColor, QColor(51, 51, 51))
    KELO_STYLE_VALUE(QColor, translucentBarColor, setTranslucentBarColor, QColor(0, 0, 0, 128))
    KELO_STYLE_VALUE(QColor, translucentTitleColor, setTranslucentTitleColor, QColor(255, 255, 255))
    KELO_STYLE_VALUE(int, barAnimationMs, setBarAnimationMs, 350)
    KELO_STYLE_VALUE(int, screenTransitionMs, setScreenTransitionMs, 350)
    KELO_STYLE_VALUE(QColor, tabBarColor, setTabBarColor, QColor(255, 255, 255))
    KELO_STYLE_VALUE(QColor, tabBarLineColor, setTabBarLineColor, QColor(220, 220, 220))
    KELO_STYLE_VALUE(QColor, tabTitleColor, setTabTitleColor, QColor(133, 133, 133))
    KELO_STYLE_VALUE(QColor, tabTitleSelectedColor, setTabTitleSelectedColor, QColor(254, 121, 30))
    KELO_STYLE_VALUE(int, tabTitlePixelSize, setTabTitlePixelSize, 11)

  public:
    static AppStyle *instance();
    static AppStyle *create(QQmlEngine *, QJSEngine *);

    // The launch's first step. The values hold from the start; this marks them as the app's.
    void apply();
    bool isApplied() const { return m_applied; }

    QString backImage() const { return QStringLiteral("nav_back"); }
    bool backTitleHidden() const { return true; }
    bool tabSelectionIndicator() const { return false; }

  signals:
    void changed();

  private:
    explicit AppStyle(QObject *parent = nullptr);
    bool m_applied = false;
};

} // namespace kelo

#undef KELO_STYLE_VALUE
