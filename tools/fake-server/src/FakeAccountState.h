#pragma once
// The account and wallet part of the fake server's minimal state, laid on the fixture replies:
//   - update/nickName answers the nickname sent (loginName);
//   - upload/photo1 keeps the uploaded picture and answers its path (the fixture's data, or a new
//     path under /upload/stu/photo/ when the fixture has none), which the image side then serves;
//   - bank/save replaces what bank/detail answers; account/withdraw up to the balance lowers
//     account/balance and puts a status-0 entry on top of account/withdraw/list, more answers
//     "余额不足" (code 500). Balance, account and withdrawals are kept per logged-in phone (the
//     access_token of the request), seeded from the fixtures seen by that phone.
#include "FakeServer.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

namespace kelo::fake {

class FakeAccountState {
public:
    // The fixture envelope of a path as the request would see it (nullopt when there is none).
    using FixtureLookup = std::function<std::optional<QJsonObject>(const QString &rel, const RecordedRequest &req)>;

    static bool handles(const QString &rel);

    void loggedIn(const QString &token, const QString &phone) { m_phoneByToken.insert(token, phone); }
    // The phone whose token the request carries ("" for none).
    QString phoneOf(const RecordedRequest &req) const;

    // The envelope for a handled path.
    QJsonObject reply(const QString &rel, const RecordedRequest &req, const FixtureLookup &fixture);
    // An uploaded picture by its path ("/upload/stu/photo/…").
    std::optional<QByteArray> uploadedImage(const QString &path) const;

private:
    struct Wallet {
        bool seeded = false;
        bool bankSaved = false;
        bool withdrawn = false;
        double balance = 0;
        QJsonObject bank;
        QJsonArray withdrawals; // newest first
        int withdrawCount = 0;
        int nextId = 9001;
    };
    Wallet &walletFor(const RecordedRequest &req, const FixtureLookup &fixture);

    QHash<QString, QString> m_phoneByToken;
    QHash<QString, Wallet> m_wallets;
    QHash<QString, QByteArray> m_uploads;
    QHash<QString, QJsonObject> m_resumes; // by phone
    int m_uploadCounter = 0;
};

} // namespace kelo::fake
