/*
 * Adds a small amount of state on top of fixture replies for account paths. It keeps one wallet
 * per phone, the uploaded pictures by path, and the saved résumés per phone. reply() first looks
 * up the path's own fixture envelope through the caller's lookup and passes any non-200 envelope
 * through unchanged. Otherwise it changes state for write paths, and for read paths it answers the
 * fixture until a write has changed the state. A wallet is seeded lazily from the balance, bank
 * and withdrawal-list fixtures the first time its phone touches a wallet path. The phone comes
 * from the token mapping filled by loggedIn(). Requests with an unknown token all share the phone
 * of an empty string.
 */
#include "FakeAccountState.h"

#include <QDateTime>
#include <QJsonValue>
#include <QRegularExpression>

namespace kelo::fake {

namespace {
// Without data, the envelope carries no "data" key at all, unlike a null data.
QJsonObject ok(const QString &info = QString(), const QJsonValue &data = QJsonValue::Undefined)
{
    QJsonObject env{{QStringLiteral("code"), 200}, {QStringLiteral("codeInfo"), info}, {QStringLiteral("dataId"), 0}};
    if (!data.isUndefined())
        env.insert(QStringLiteral("data"), data);
    return env;
}

// "12.5", "3": digits with at most one point; anything else is no amount.
std::optional<double> amountOf(const QString &text)
{
    // Only unsigned decimals, optionally surrounded by blanks, are accepted. "12.5" → 12.5, while
    // "12.", ".5", "-3" and "1e3" are all rejected.
    static const QRegularExpression plain(QStringLiteral("^\\s*(\\d+(\\.\\d+)?)\\s*$"));
    const QRegularExpressionMatch m = plain.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}
} // namespace

bool FakeAccountState::handles(const QString &rel)
{
    // The match is exact. apiReply sends these paths here before its own fixture and state
    // handling.
    static const QStringList paths{QStringLiteral("update/nickName"), QStringLiteral("upload/photo1"),
                                   QStringLiteral("bank/detail"),     QStringLiteral("bank/save"),
                                   QStringLiteral("account/balance"), QStringLiteral("account/withdraw"),
                                   QStringLiteral("account/withdraw/list"), QStringLiteral("resume"),
                                   QStringLiteral("save/resume")};
    return paths.contains(rel);
}

QString FakeAccountState::phoneOf(const RecordedRequest &req) const
{
    // The token header is looked up as raw bytes. An unknown or missing token maps to the default
    // QString.
    return m_phoneByToken.value(QString::fromUtf8(req.header("access_token")));
}

FakeAccountState::Wallet &FakeAccountState::walletFor(const RecordedRequest &req, const FixtureLookup &fixture)
{
    // operator[] creates an empty wallet the first time a phone is seen. The seeded flag makes the
    // fixtures be read only once per phone, so later fixture changes are not seen by that wallet.
    Wallet &w = m_wallets[phoneOf(req)];
    if (w.seeded)
        return w;
    w.seeded = true;
    const QString data = QStringLiteral("data");
    if (const auto balance = fixture(QStringLiteral("account/balance"), req))
        w.balance = balance->value(data).toDouble();
    if (const auto bank = fixture(QStringLiteral("bank/detail"), req))
        w.bank = bank->value(data).toObject();
    if (const auto list = fixture(QStringLiteral("account/withdraw/list"), req)) {
        const QJsonObject page = list->value(data).toObject();
        w.withdrawals = page.value(QStringLiteral("list")).toArray();
        // toInt's default applies when count is missing or not a number. Example: a list of 3
        // entries without count gives withdrawCount 3.
        w.withdrawCount = page.value(QStringLiteral("count")).toInt(int(w.withdrawals.size()));
    }
    return w;
}

QJsonObject FakeAccountState::reply(const QString &rel, const RecordedRequest &req, const FixtureLookup &fixture)
{
    const std::optional<QJsonObject> own = fixture(rel, req);
    // A fixture that answers something else than 200 is served as it is.
    if (own && own->value(QStringLiteral("code")).toInt() != 200)
        return *own;
    const QString info = own ? own->value(QStringLiteral("codeInfo")).toString() : QString();

    if (rel == QLatin1String("update/nickName"))
        return ok(info, req.param(QStringLiteral("loginName")));

    if (rel == QLatin1String("upload/photo1")) {
        // The picture is kept under the fixture's path, or under a new one when the fixture names none.
        for (const RecordedPart &part : req.parts) {
            if (part.fileName.isEmpty())
                continue;
            QString path = own ? own->value(QStringLiteral("data")).toString() : QString();
            if (path.isEmpty())
                path = QStringLiteral("/upload/stu/photo/upload-%1.jpg").arg(++m_uploadCounter);
            // A second upload to the same fixture path replaces the earlier picture.
            m_uploads.insert(path, part.body);
            return ok(info, path);
        }
        return own ? *own : ok(info);
    }

    // A saved résumé is what the load answers afterwards, field by field as it was posted.
    if (rel == QLatin1String("save/resume")) {
        QJsonObject saved;
        // Only form fields are saved, not query parameters. A repeated field name keeps its last
        // value, and every value is stored as a string.
        for (const auto &field : req.form)
            saved.insert(field.first, field.second);
        m_resumes.insert(phoneOf(req), saved);
        return ok(info);
    }
    if (rel == QLatin1String("resume")) {
        // A saved résumé wins over the fixture for the same phone.
        if (const auto it = m_resumes.constFind(phoneOf(req)); it != m_resumes.cend())
            return ok(info, *it);
        return own ? *own : ok(info, QJsonObject());
    }

    // Only the wallet paths reach this point, so résumés and uploads never seed a wallet.
    Wallet &w = walletFor(req, fixture);
    // Until a write changed them, the reads are the fixtures' own replies.
    if (rel == QLatin1String("account/balance"))
        return own && !w.withdrawn ? *own : ok(info, w.balance);
    if (rel == QLatin1String("bank/detail"))
        return own && !w.bankSaved ? *own : ok(info, w.bank);
    // Any other case falls through to the paging at the end, which builds the list from the kept
    // entries.
    if (rel == QLatin1String("account/withdraw/list") && own && !w.withdrawn)
        return *own;
    if (rel == QLatin1String("bank/save")) {
        w.bankSaved = true;
        // The saved details hold only name and banknumber, so other fields of the bank/detail
        // fixture disappear from later reads.
        w.bank = QJsonObject{{QStringLiteral("name"), req.param(QStringLiteral("name"))},
                             {QStringLiteral("banknumber"), req.param(QStringLiteral("banknumber"))}};
        return ok(info);
    }
    if (rel == QLatin1String("account/withdraw")) {
        const std::optional<double> amount = amountOf(req.param(QStringLiteral("amount")));
        // Both failures ignore the fixture's codeInfo and carry their own message.
        if (!amount || *amount <= 0)
            return QJsonObject{{QStringLiteral("code"), 500}, {QStringLiteral("codeInfo"), QStringLiteral("提现金额有误")}};
        // The small tolerance lets an amount equal to the balance pass despite floating-point
        // rounding. Example: balance 10.5 and amount 10.5 leave a balance of 0.
        if (*amount > w.balance + 1e-9)
            return QJsonObject{{QStringLiteral("code"), 500}, {QStringLiteral("codeInfo"), QStringLiteral("余额不足")}};
        w.withdrawn = true;
        w.balance -= *amount;
        // Entries are prepended so the list stays newest first. Ids count up from the wallet's
        // nextId, 9001 for a fresh wallet.
        w.withdrawals.prepend(QJsonObject{{QStringLiteral("creatTime"), QDateTime::currentSecsSinceEpoch()},
                                          {QStringLiteral("amount"), *amount},
                                          {QStringLiteral("id"), w.nextId++},
                                          {QStringLiteral("status"), 0},
                                          {QStringLiteral("memo"), QStringLiteral("提现到银行卡")}});
        // The count is raised on its own, so a fixture count larger than its list stays larger by
        // the same amount.
        ++w.withdrawCount;
        return ok(info);
    }
    // account/withdraw/list: pages of the kept entries.
    const int pageNum = std::max(req.param(QStringLiteral("pageNum")).toInt(), 1);
    const int pageSize = std::max(req.param(QStringLiteral("pageSize")).toInt(), 1);
    QJsonArray page;
    for (qsizetype i = qsizetype(pageNum - 1) * pageSize; i < w.withdrawals.size() && page.size() < pageSize; ++i)
        page.append(w.withdrawals.at(i));
    return ok(info, QJsonObject{{QStringLiteral("count"), w.withdrawCount}, {QStringLiteral("list"), page}});
}

std::optional<QByteArray> FakeAccountState::uploadedImage(const QString &path) const
{
    // An exact path match is required. The server's image side calls this before it looks at its
    // other images.
    const auto it = m_uploads.constFind(path);
    if (it == m_uploads.cend())
        return std::nullopt;
    return *it;
}

} // namespace kelo::fake
