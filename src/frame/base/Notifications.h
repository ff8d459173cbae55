#pragma once
// Names of the notifications that carry refreshes between screens. Post and observe them through
// NotificationCenter; the object each one carries is given beside it.
namespace kelo {

// Job detail → home and jobs tabs. No object.
inline constexpr char UpdateJobListNotification[] = "UpdateJobListNotification";
// Express-job detail → express tab. No object.
inline constexpr char UpdateBaoSongJobListNotification[] = "UpdateBaoSongJobListNotification";
// Sign-up detail → sign-up list. No object.
inline constexpr char UpdateMyJobListNotification[] = "UpdateMyJobListNotification";
// Task submission → my tasks, and → the task list. No object.
inline constexpr char UpdateMyTaskListNotification[] = "UpdateMyTaskListNotification";
inline constexpr char JumpToMyTaskListNotification[] = "JumpToMyTaskListNotification";
// Place search → nearby map and route screen. Object: the picked MapPlace.
inline constexpr char UpdateMapLocationNotification[] = "UpdateMapLocationNotification";
// Password change → side bar ("1") or Mine tab ("2"). Object: that text.
inline constexpr char ChangeLoginPassSuccessNotification[] = "ChangeLoginPassSuccessNotification";
// Photo loading in the photo browser. Objects: {"progress", "photo"} while loading; the photo at the end.
inline constexpr char PVPHOTO_PROGRESS_NOTIFICATION[] = "PVPHOTO_PROGRESS_NOTIFICATION";
inline constexpr char PVPHOTO_LOADING_DID_END_NOTIFICATION[] = "PVPHOTO_LOADING_DID_END_NOTIFICATION";

} // namespace kelo
