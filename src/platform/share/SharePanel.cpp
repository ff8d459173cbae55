#include "SharePanel.h"

namespace kelo {

ShareContent ShareRequest::contentFor(SocialShareService::Platform platform) const
{
    ShareContent content = contents.value(platform);
    if (content.text.isEmpty())
        content.text = shareText;
    if (content.image.isEmpty())
        content.image = shareImage;
    return content;
}

SharePanel::SharePanel(const ShareRequest &request, SocialShareService *service, QObject *parent)
    : QObject(parent), m_request(request), m_service(service)
{
    const QList<SocialShareService::Platform> visible =
        service ? service->visiblePlatforms() : QList<SocialShareService::Platform>();
    for (SocialShareService::Platform p : request.platforms)
        if (visible.contains(p) && !m_platforms.contains(p))
            m_platforms.append(p);
}

QVariantList SharePanel::items() const
{
    QVariantList items;
    for (SocialShareService::Platform p : m_platforms) {
        const QString name = SocialShareService::platformName(p);
        items.append(QVariantMap{{QStringLiteral("platform"), name},
                                 {QStringLiteral("title"), SocialShareService::platformTitle(p)},
                                 {QStringLiteral("icon"), QStringLiteral("share_") + name}});
    }
    return items;
}

void SharePanel::choose(int index)
{
    if (!m_open || index < 0 || index >= m_platforms.size())
        return;
    const SocialShareService::Platform platform = m_platforms.at(index);
    m_open = false;
    if (m_service)
        m_service->shareWithPlatform(platform, m_request.contentFor(platform));
    emit finished();
}

void SharePanel::cancel()
{
    if (!m_open)
        return;
    m_open = false;
    emit finished();
}

} // namespace kelo
