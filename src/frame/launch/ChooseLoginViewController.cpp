#include "ChooseLoginViewController.h"

#include "RootFrame.h"
#include "ServiceKeys.h"
#include "base/PlatformServices.h"
#include "base/Storyboard.h"
#include "base/Window.h"

namespace kelo {

ChooseLoginViewController::ChooseLoginViewController(QObject *parent)
    : ViewController(parent), m_merchantStorePage(ServiceKeys::load().merchantStorePage)
{
    setNavigationBarHidden(true);
    setQmlSource(qmlScreenUrl(QStringLiteral("Kelo.Frame"), QStringLiteral("ChooseLoginViewController")));
}

void ChooseLoginViewController::jumpToStuLogin()
{
    // The student goes in as a guest; an action that needs an account asks for the login then.
    openRootFrame(window());
}

void ChooseLoginViewController::jumpToCorpLogin()
{
    if (m_merchantStorePage.isValid() && !m_merchantStorePage.scheme().isEmpty())
        services::linkOpener()->openUrl(m_merchantStorePage);
}

} // namespace kelo
