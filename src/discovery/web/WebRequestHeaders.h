#pragma once
// Which headers a request of an in-app page carries. "access_version" and, for a logged-in student,
// "access_token" go only to the marketplace's own servers: a request whose scheme, host and port
// equal those of the API or the image base URL. Any other request of the page (another host or
// port, plain http to an https host) carries neither.
//
// Of the requests to our servers, only one acts with the student's session: the first leg of the
// page's load that the app itself asked for. What any page then asks for (its links, frames,
// images, scripts), ours or not, goes without them; so nothing a page starts can carry the token
// through a redirect of its own to another host.
//
// The web engine keeps the headers of a load's first leg on every redirect it follows, and changes
// made to a redirected leg do not count. So a main-frame load that began on our servers must not
// follow a redirect to another host: the page stops it and opens that address afresh, as a load
// that starts elsewhere (mayFollowRedirect).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace kelo {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One request of a page, as the web engine's interceptor sees it.
struct WebRequest {
    QUrl url;
    // The origin of the document that made the request; empty for a load the app started (and for
    // the redirected legs of such a load).
    QUrl initiator;
    // The address of the top-level load the request belongs to: for the app's own load, the
    // address the app asked for, also on its redirected legs.
    QUrl firstPartyUrl;
    // A load of the page itself, not of one of its frames or of a resource.
    bool mainFrame = false;
};

bool isOwnServer(const QUrl &url, const QList<QUrl> &ownBases);
// The headers for that address alone, whoever asks (the address rule above).
HeaderList webRequestHeaders(const QUrl &url, const QList<QUrl> &ownBases, const QString &version,
                             const QString &token);
// The headers for a request of a page: the address rule, for the app's own load only.
HeaderList webRequestHeaders(const WebRequest &request, const QList<QUrl> &ownBases, const QString &version,
                             const QString &token);
// Whether a main-frame load that began at `loadStart` may follow a redirect to `target`.
bool mayFollowRedirect(const QUrl &loadStart, const QUrl &target, const QList<QUrl> &ownBases);
// The API and image base URLs of the app context.
QList<QUrl> ownServerBases();

} // namespace kelo
