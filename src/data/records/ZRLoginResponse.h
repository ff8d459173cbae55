#pragma once
#include "ZRLoginData.h"
#include "ZRResponse.h"

// Reply of the login request. Without `data` in the reply, `data` stays empty
// (kelo::RecordMapper::isEmpty) and nothing may be stored from it.
struct ZRLoginResponse : ZRResponse {
    Q_GADGET
    Q_PROPERTY(ZRLoginData data MEMBER data)
public:
    ZRLoginData data;
    bool operator==(const ZRLoginResponse &) const = default;
};
