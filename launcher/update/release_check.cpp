/*
 * Joins the fetch to the reading of its answer: a fetch that failed gives its own message, and
 * otherwise status and body decide the result.
 */
#include "launcher/update/release_check.h"

#include "launcher/update/release_answer.h"

namespace launcher {

ReleaseInfo CheckLatestRelease(const std::string& user_agent, const ReleaseApi& api,
                               const ReleaseCheckTimeouts& timeouts) {
  const ReleaseFetch fetch = FetchLatestRelease(user_agent, api, timeouts);
  if (!fetch.failure.empty()) {
    ReleaseInfo failed;
    failed.message = fetch.failure;
    return failed;
  }
  return ReleaseFromAnswer(fetch.status, fetch.body);
}

}  // namespace launcher
