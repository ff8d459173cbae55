#pragma once
// The job lists of discovery (home, jobs tab, search) on the one paging mechanism: what each of
// them sets differently, and the opening of a job row. A screen takes the settings of its list,
// adds its own keys (and, on the home tab, the banner hook and the overlay offset) and keeps the
// ListPaging:
//
//     ListPagingConfig config = JobListPaging::configFor(JobListPaging::JobsTab, this);
//     config.params = [this] { return filterParams(); };   // cityId, jobtypes, areas, pattern
//     m_paging = new ListPaging(std::move(config), this);
//
// Rows come to QML in the model's "row" role as JobNomalCellData (JobNomalCell.qml shows it).
#include "JobNomalCell.h"
#include "paging/ListPaging.h"

#include <optional>

namespace kelo {

class ViewController;

namespace JobListPaging {

enum JobList {
    Home,    // combined banner-and-jobs request; success when it carries "jobs"; jobsum, nowtime
    JobsTab, // job/search/pt; code 200; count; every row in the part-time form, opens job detail
    Search,  // job/search/all; code 200; count, t; a new footer only while jobs are missing
    Express, // express tab: combined banner (position 3) and express-jobs request, read as Home;
             // every row in the express form, opens the express detail
};

// The home tab's text for a city without jobs.
inline QString homeEmptyText() { return QStringLiteral("该城市还没有任何职位哦！"); }
// The express tab's text for a city without express jobs.
inline QString expressEmptyText() { return QStringLiteral("该城市还没有任何保送职位哦！"); }

// Request, success test, total and time, footer rule, empty text, row form and opening of the
// list. `screen` opens the rows and must outlive the paging (it is the paging's parent).
ListPagingConfig configFor(JobList list, ViewController *screen);

// Success tests. A job-list reply succeeds with code 200; the combined home reply when it carries
// `jobs` (ZRReply::has), whatever its banner part answered.
std::optional<ListPage> readJobListReply(const ZRReply &reply, bool withServerTime);
std::optional<ListPage> readHomeReply(const ZRReply &reply);

// The row of a job: by its kind (home, search), always the part-time form (jobs tab) or always
// the express form "BaoSongJob…Cell" with the time left and a 15-point red packet (express tab).
JobNomalCellData rowFor(const ZRJobInfo &job, JobList list, qint64 nowTime);

// Opens a job's detail on the screen's stack with the tab bar hidden: by kind ("JobDetailViewController"
// "职位详情" for part-time, "BaoSongDetailViewController" "保送详情" for express, nothing for other
// types), or always the part-time detail. The detail gets the job id through its `jobId` property,
// else its setJobId(int) operation. Returns the opened screen (nullptr when nothing opened).
ViewController *openJob(ViewController *screen, const ZRJobInfo &job, bool byKind);

} // namespace JobListPaging
} // namespace kelo
