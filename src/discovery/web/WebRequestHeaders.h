#pragma once
// Which headers a request of an in-app page carries. "access_version" and, for a logged-in student,
// "access_token" go only to the marketplace's own servers: a request whose scheme, host and port
// equal those of the API or the image base URL. Any other request of the page (another host or
// port, plain http to an https host, a redirect elsewhere) carries neither.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace kelo {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

bool isOwnServer(const QUrl &url, const QList<QUrl> &ownBases);
HeaderList webRequestHeaders(const QUrl &url, const QList<QUrl> &ownBases, const QString &version,
                             const QString &token);
// The API and image base URLs of the app context.
QList<QUrl> ownServerBases();

} // namespace kelo
