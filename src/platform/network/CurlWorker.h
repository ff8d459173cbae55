#pragma once
// The transport's workers: for each pool (Pool::Api, Pool::Pictures) a thread of its own running a
// curl multi handle of its own, so that pictures never take a connection or a turn the API needs,
// whatever host they share. HTTP/1.1 only, no proxy, http and https only; the API's pool opens as
// many connections as its requests need (they are independent), the pictures' pool at most six to
// a host. They start on first use and are ended, their transfers stopped and their handles freed,
// as the process exits.
// Redirects are followed here, hop by hop, under each request's policy, within its one deadline.
// Host names are looked up off the workers (see CurlWorker.cpp), so no lookup ever holds one.
#include "CurlTransfer.h"

#include <memory>

namespace kelo::transport {

class CurlWorker {
public:
    static CurlWorker &instance();

    // The process uses instance(); a test makes one of its own to see it end.
    CurlWorker();
    ~CurlWorker();
    CurlWorker(const CurlWorker &) = delete;
    CurlWorker &operator=(const CurlWorker &) = delete;

    // Runs the transfer on its pool's worker.
    void start(std::shared_ptr<Transfer> transfer);
    // Ends the transfer at once if it still runs; its connection is closed, not kept.
    void cancel(const std::shared_ptr<Transfer> &transfer);

    // For tests: every transfer's time limit (and an upload's, which has none of its own) is at
    // most `ms`; 0 lifts it. Read as each transfer starts.
    static void setTimeLimitCap(int ms);
    static int timeLimitCap();

    // The most body bytes any one transfer has taken in since the last reset: what a reply could
    // hold at most, for the tests and benchmarks of the caps.
    static qint64 largestBodyTaken();
    static void resetLargestBodyTaken();
    // How many transfers the transport itself refused as bad replies (a head past its bounds or
    // with lengths that disagree, a chunk-size line past its bound) since the last reset: for the
    // tests of those bounds, where curl's own limits would fail the same replies otherwise.
    static int badRepliesRefused();
    static void resetBadRepliesRefused();

    // The kernel's receive buffer asked for each connection: with curl's own read buffer, all a
    // connection may hold past what its reply took in.
    static constexpr int kSocketReceiveBytes = 128 * 1024;
    static constexpr long kReadBufferBytes = 64 * 1024;

    // A name lookup not answered in this long fails every transfer still waiting for it (one with
    // no time limit of its own too), and the next transfer to that host looks it up afresh.
    static constexpr int kLookupTimeLimitMs = 30000;
    // How long a name's addresses are used again without looking it up anew.
    static constexpr int kLookupKeptMs = 60000;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kelo::transport
