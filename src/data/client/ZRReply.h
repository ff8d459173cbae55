#pragma once
// What every ZRWebClient completion receives: one reply record, typed at run time.
//
//     ZRWebClient::getJobListWithParams(params, this, [this](const ZRReply &reply) {
//         if (reply.code() != ZRCodeSuccess) { handleError(reply); return; }
//         if (const auto *r = reply.as<ZRJobListResponse>()) show(r->data.list);
//     });
//
// A 301 reply is always a ZRNomalResponse (data = the update address), so as<ZRJobListResponse>()
// is nullptr then and a caller cannot read the wrong record by mistake.
//
// A record cannot tell an absent `detail` from one the server sent empty, so the reply also keeps
// which keys of its `data` were present: a screen whose load "succeeds when the reply carries
// `detail`" asks reply.has("detail"), and never shows a default record as if it had been sent.
#include "records/ZRResponse.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <type_traits>

class ZRReply {
public:
    ZRReply() = default;

    template <class T>
    static ZRReply make(T record)
    {
        static_assert(std::is_base_of_v<ZRResponse, T>, "a reply record derives from ZRResponse");
        ZRReply reply;
        reply.m_type = QMetaType::fromType<T>();
        reply.m_record = std::make_shared<const T>(std::move(record));
        return reply;
    }

    // Which parts of a reply's `data` were there. A key counts as present when its value is
    // anything but null (an empty list or object is present: the server sent it empty).
    struct Presence {
        bool data = false;  // `data` itself was there and not null
        QSet<QString> keys; // the keys of an object `data` whose values are not null
    };
    static Presence presenceOf(const QJsonValue &data)
    {
        Presence presence;
        presence.data = !data.isUndefined() && !data.isNull();
        if (data.isObject()) {
            const QJsonObject object = data.toObject();
            for (auto it = object.begin(); it != object.end(); ++it) {
                if (!it.value().isNull() && !it.value().isUndefined())
                    presence.keys.insert(it.key());
            }
        }
        return presence;
    }

    // The record together with the presence of its reply's data (what the request core delivers).
    template <class T>
    static ZRReply make(T record, Presence presence)
    {
        ZRReply reply = make(std::move(record));
        reply.m_presence = std::move(presence);
        return reply;
    }

    // True when the reply's `data` is an object that carried `key` with a value other than null.
    bool has(const QString &key) const { return m_presence.keys.contains(key); }
    // True when the reply carried a `data` other than null.
    bool hasData() const { return m_presence.data; }
    const Presence &presence() const { return m_presence; }

    // No record at all (a default-constructed reply). The request core never delivers one.
    bool isNull() const { return !m_record; }

    int code() const { return m_record ? m_record->code : 0; }
    QString codeInfo() const { return m_record ? m_record->codeInfo : QString(); }
    int dataId() const { return m_record ? m_record->dataId : 0; }

    // The record when it is exactly of type T, else nullptr. as<ZRResponse>() gives the envelope
    // of any reply.
    template <class T>
    const T *as() const
    {
        if (!m_record)
            return nullptr;
        if constexpr (std::is_same_v<T, ZRResponse>)
            return m_record.get();
        else
            return m_type == QMetaType::fromType<T>() ? static_cast<const T *>(m_record.get()) : nullptr;
    }

    template <class T>
    bool is() const
    {
        return as<T>() != nullptr;
    }

    // The record's own type (ZRNomalResponse for every 301).
    QMetaType metaType() const { return m_type; }
    const ZRResponse *response() const { return m_record.get(); }

    // A copy of the record as a QVariant of its own gadget type, for QML.
    QVariant toVariant() const { return m_record ? QVariant(m_type, m_record.get()) : QVariant(); }

    // How many logins were stored when the request went out (ProjectUtil::loginCount()), so that a
    // lost session ends only the login the request was sent under. The request core stamps every
    // reply it delivers; an unstamped reply counts as sent under the current login.
    std::optional<quint64> loginCountWhenSent() const { return m_loginCountWhenSent; }
    void setLoginCountWhenSent(quint64 count) { m_loginCountWhenSent = count; }

private:
    QMetaType m_type;
    std::shared_ptr<const ZRResponse> m_record; // holds the full derived record
    Presence m_presence;
    std::optional<quint64> m_loginCountWhenSent;
};
