#pragma once
// The start-screen reply; the start screen itself uses fixed image paths.

#include "ZRResponse.h"
#include <QList>
#include <QObject>
#include <QString>

struct ZRStartAdData {
    Q_GADGET
    Q_PROPERTY(QString startscreen MEMBER startscreen)
public:
    QString startscreen;

    bool operator==(const ZRStartAdData &) const = default; // for moc's MEMBER write only
};

struct ZRStartAdResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRStartAdData data MEMBER data)
public:
    ZRStartAdData data;

    bool operator==(const ZRStartAdResponse &) const = default; // for moc's MEMBER write only
};
