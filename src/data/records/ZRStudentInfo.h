#pragma once
// The student's account: the `stu` of the login record. Every field survives the settings store,
// also those no screen reads; only loginPassword is never written there.
#include <QObject>
#include <QString>

struct ZRStudentInfo {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString loginName MEMBER loginName)
    Q_PROPERTY(QString loginPassword MEMBER loginPassword)
    Q_PROPERTY(int regTime MEMBER regTime)
    Q_PROPERTY(QString regSource MEMBER regSource)
    Q_PROPERTY(QString regIp MEMBER regIp)
    Q_PROPERTY(int lastTime MEMBER lastTime)
    Q_PROPERTY(QString lastIp MEMBER lastIp)
    Q_PROPERTY(int isResume MEMBER isResume)
    Q_PROPERTY(int isBank MEMBER isBank)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString namepy MEMBER namepy)
    Q_PROPERTY(QString photo MEMBER photo)
    Q_PROPERTY(QString photoscale MEMBER photoscale)
    Q_PROPERTY(int sex MEMBER sex)
    Q_PROPERTY(QString birthday MEMBER birthday)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(int grade MEMBER grade)
    Q_PROPERTY(int cityId MEMBER cityId)
    Q_PROPERTY(int schoolId MEMBER schoolId)
    Q_PROPERTY(QString school MEMBER school)
    Q_PROPERTY(QString major MEMBER major)
    Q_PROPERTY(int height MEMBER height)
    Q_PROPERTY(int weight MEMBER weight)
    Q_PROPERTY(QString phone MEMBER phone)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(QString qq MEMBER qq)
    Q_PROPERTY(int checkin MEMBER checkin)
    Q_PROPERTY(int score MEMBER score)
    Q_PROPERTY(int rate MEMBER rate)
    Q_PROPERTY(int qrcode MEMBER qrcode)
    Q_PROPERTY(QString recommcode MEMBER recommcode)
public:
    int id = 0;
    QString loginName;     // nickname
    QString loginPassword; // never stored on the phone
    int regTime = 0;
    QString regSource;
    QString regIp;
    int lastTime = 0;
    QString lastIp;
    int isResume = 0; // 1: the résumé is complete (needed to sign up)
    int isBank = 0;   // 1: a withdrawal account is set
    QString name;
    QString namepy;
    QString photo;
    QString photoscale; // the avatar shown
    int sex = 0;        // 1 male, 2 female
    QString birthday;
    QString description;
    int grade = 0;
    int cityId = 0;
    int schoolId = 0;
    QString school;
    QString major;
    int height = 0;
    int weight = 0;
    QString phone;
    QString email;
    QString qq;
    int checkin = 0;
    int score = 0;
    int rate = 0;
    int qrcode = 0;
    QString recommcode;
    bool operator==(const ZRStudentInfo &) const = default;
};
