#pragma once
// The login record: the `data` of the login reply and, stored under "loginInfo", the session.
#include "ZRStudentInfo.h"

struct ZRLoginData {
    Q_GADGET
    Q_PROPERTY(ZRStudentInfo stu MEMBER stu)
    Q_PROPERTY(QString token MEMBER token)
    Q_PROPERTY(int ispwd MEMBER ispwd)
public:
    ZRStudentInfo stu;
    QString token; // sent as the access_token header
    int ispwd = 0;
    bool operator==(const ZRLoginData &) const = default;
};
