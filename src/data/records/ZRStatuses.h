#pragma once
// The kinds and statuses that reply records carry as plain integers, one definition each. Records
// keep the integers as the server sends them (an unknown value must survive a round trip), so
// these are unscoped enums that compare with the fields directly:
//
//     if (info.type == JobKindExpress && info.status == ExpressRegiStatusActive) ...
//
// Their display texts live with the display helpers (ProjectUtil::getTaskRegiStatusStrWithStatus,
// getOrderStatusStrWithStatus) and the synced dictionaries (sign-up statuses).

// The `type` of a job, a similar job, a favourite or a sign-up: which detail screen it opens and
// which form its row takes. Any other value is neither.
enum JobKind : int {
    JobKindPartTime = 1,
    JobKindExpress = 2,
};

// The `status` of a part-time sign-up (its text: dictionary LocalDicTypeJobRegiStatus).
enum JobRegiStatus : int {
    JobRegiStatusPending = 0, // may still be cancelled
    JobRegiStatusInvited = 3, // an invitation the student may refuse or sign
};

// The `status` of an express sign-up (its text: dictionary LocalDicTypeExpressJobRegiStatus).
enum ExpressRegiStatus : int {
    ExpressRegiStatusActive = 1, // the squad leader may call the roll
};

// The `status` of an express job itself (the sign-up button of its detail).
enum ExpressJobStatus : int {
    ExpressJobStatusNotStarted = 1,
    ExpressJobStatusOpen = 2,
    ExpressJobStatusEnded = 3,
};

// The student's own status of a quick-earn task. TaskRegiStatusNone never comes from the server:
// it marks a task not applied for.
enum TaskRegiStatus : int {
    TaskRegiStatusNone = -1,
    TaskRegiStatusInProgress = 0,    // "进行中"
    TaskRegiStatusPendingReview = 1, // "待审核"
    TaskRegiStatusRejected = 2,      // "不通过"
    TaskRegiStatusAwaitingPay = 3,   // "待支付"
    TaskRegiStatusPaid = 4,          // "已支付"
    TaskRegiStatusEnded = 9,         // "已结束"
};

// Photos may be (re)submitted only while the task runs or after a rejection.
inline constexpr bool taskRegiStatusAcceptsPhotos(int status)
{
    return status == TaskRegiStatusInProgress || status == TaskRegiStatusRejected;
}

// The `status` of a quick-earn task: online, or off the shelf for any other value.
enum TaskStatus : int {
    TaskStatusOnline = 0,
    TaskStatusOffShelf = 1, // as is any value but 0
};

inline constexpr bool isTaskOnline(int status) { return status == TaskStatusOnline; }

// The `status` of one work shift of a part-time sign-up.
enum WorkOrderStatus : int {
    WorkOrderStatusUnconfirmed = 0,  // "未确认"
    WorkOrderStatusAwaitingWork = 1, // "待上岗"
    WorkOrderStatusNoShow = 2,       // "未上岗"
    WorkOrderStatusPaid = 3,         // "已支付"
    WorkOrderStatusCancelled = 4,    // "已取消"
};

// The `type` asked by the three tabs of my tasks (tab tags 100, 101 and 102, left to right).
enum MyTaskListType : int {
    MyTaskListTypeAll = -1,
    MyTaskListTypeOngoing = 0,
    MyTaskListTypeFinished = 1,
};

inline constexpr int myTaskListTypeForTag(int tag) { return tag - 101; }

// The discovery code names the kind from inside its namespace.
namespace kelo {
using ::JobKind;
using ::JobKindExpress;
using ::JobKindPartTime;
} // namespace kelo
