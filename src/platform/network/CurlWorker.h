#pragma once
// The transport's one worker thread: a curl multi handle that runs every transfer of the process
// (HTTP/1.1 only, at most six connections to a host, no proxy, http and https only). It starts on
// first use and is ended, its transfers stopped and its handles freed, as the process exits.
// Redirects are followed here, hop by hop, under each request's policy, within its one deadline.
#include "CurlTransfer.h"

#include <memory>

namespace kelo::transport {

class CurlWorker {
public:
    static CurlWorker &instance();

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

    // The kernel's receive buffer asked for each connection: with curl's own read buffer, all a
    // connection may hold past what its reply took in.
    static constexpr int kSocketReceiveBytes = 128 * 1024;
    static constexpr long kReadBufferBytes = 64 * 1024;

    ~CurlWorker();

private:
    CurlWorker();
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kelo::transport
