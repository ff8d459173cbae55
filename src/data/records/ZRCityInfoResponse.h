#pragma once
#include "ZRCityInfo.h"
#include "ZRResponse.h"

// Reply of the city look-up by coordinate.
struct ZRCityInfoResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRCityInfo data MEMBER data)
public:
    ZRCityInfo data;
    bool operator==(const ZRCityInfoResponse &) const = default;
};
