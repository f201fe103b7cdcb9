/*
 * Runs HTTP requests on one worker thread and delivers the results on the thread that calls
 * Poll(). Each request becomes a Job that moves from incoming, through the worker's running map,
 * to finished, where Poll() takes it, fills in the caller's HttpRequest and runs the callback. One
 * mutex guards the queues and the stop flag; a Job has one owner at a time, so its own fields need
 * no lock. libcurl and the worker start with the first request that passes the checks in Submit.
 * Stopping joins the worker before its handle is freed and marks what is left as cancelled,
 * without callbacks.
 */
#include "platform/services/Http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace platform {

namespace {

HttpClient* g_current = nullptr;

// libcurl is opened on the first request rather than linked: it and the
// TLS, LDAP and Kerberos libraries it pulls in cost a game that makes no
// request several megabytes of memory.
struct Curl {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  std::string error;  // why it could not be opened; empty when it was
};

// The target's type comes from libcurl's own declaration through decltype, so the cast always
// matches the function pointer being filled.
template <typename F>
bool Bind(void* library, const char* name, F* out) {
  *out = reinterpret_cast<F>(dlsym(library, name));
  return *out != nullptr;
}

// Both the calling thread and the worker use this. The function-local static makes the load happen
// once, with other threads waiting for it, and a failure is remembered too. The library is never
// closed, so the pointers stay valid until the process ends.
const Curl& LoadCurl() {
  static const Curl curl = [] {
    Curl c;
    void* library = nullptr;
    for (const char* name : {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"}) {
      // RTLD_NOW resolves all symbols here, so a broken library fails at this point and not in the
      // middle of a request; RTLD_LOCAL keeps its symbols out of the lookup for other libraries.
      library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
      if (library != nullptr) break;
    }
    if (library == nullptr) {
      const char* why = dlerror();
      c.error =
          std::string("no network library (libcurl.so.4)") + (why ? ": " + std::string(why) : "");
      return c;
    }
    const bool all = Bind(library, "curl_global_init", &c.global_init) &&
                     Bind(library, "curl_easy_init", &c.easy_init) &&
                     Bind(library, "curl_easy_setopt", &c.easy_setopt) &&
                     Bind(library, "curl_easy_getinfo", &c.easy_getinfo) &&
                     Bind(library, "curl_easy_strerror", &c.easy_strerror) &&
                     Bind(library, "curl_easy_cleanup", &c.easy_cleanup) &&
                     Bind(library, "curl_multi_init", &c.multi_init) &&
                     Bind(library, "curl_multi_add_handle", &c.multi_add_handle) &&
                     Bind(library, "curl_multi_remove_handle", &c.multi_remove_handle) &&
                     Bind(library, "curl_multi_perform", &c.multi_perform) &&
                     Bind(library, "curl_multi_info_read", &c.multi_info_read) &&
                     Bind(library, "curl_multi_poll", &c.multi_poll) &&
                     Bind(library, "curl_multi_wakeup", &c.multi_wakeup) &&
                     Bind(library, "curl_multi_cleanup", &c.multi_cleanup) &&
                     Bind(library, "curl_slist_append", &c.slist_append) &&
                     Bind(library, "curl_slist_free_all", &c.slist_free_all);
    if (!all) {
      // The chain stops at the first missing function and leaves the table half filled. Resetting
      // it makes sure that an error text never stands beside some usable pointers.
      c = Curl{};
      c.error = "the network library is too old (libcurl 7.68 or newer is needed)";
      return c;
    }
    // Must run before any handle is made; inside the static initializer it runs exactly once.
    c.global_init(CURL_GLOBAL_DEFAULT);
    return c;
  }();
  return curl;
}

constexpr long kMaxRedirects = 5;
constexpr int kPollWaitMs = 100;

// libcurl keeps pointers to the form, the header list, the error buffer and the Job itself instead
// of copying them. The Job therefore lives on the heap behind a unique_ptr: moving that pointer
// between queues does not change the address.
struct Job {
  std::shared_ptr<HttpRequest> request;
  HttpClient::Callback callback;
  std::string url;
  bool post = false;
  std::string form;
  HttpClient::Fields headers;
  curl_slist* headerList = nullptr;
  std::size_t maxBody = 0;
  std::string received;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  HttpResult result;
};

using JobPtr = std::unique_ptr<Job>;

// Returning fewer bytes than were offered makes libcurl stop the transfer. With a limit of 1000
// and 900 already received, a block of 200 is refused whole, while a block of 100 just fits.
std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* job = static_cast<Job*>(user);
  const std::size_t bytes = size * count;
  if (job->received.size() + bytes > job->maxBody) {
    job->tooLarge = true;
    return 0;  // aborts the transfer
  }
  // The caller is C code, so no exception may leave this function; running out of memory is
  // treated like a reply that is too large.
  try {
    job->received.append(data, bytes);
  } catch (const std::bad_alloc&) {
    job->tooLarge = true;
    return 0;
  }
  return bytes;
}

}  // namespace

struct HttpClient::Impl {
  Options options;

  std::mutex mutex;
  std::deque<JobPtr> incoming;   // waiting for the worker
  std::deque<JobPtr> finished;   // waiting for Poll()
  std::deque<JobPtr> abandoned;  // in flight when the worker stopped
  bool stopping = false;

  std::mutex startMutex;
  // Stays true after a failed start, so a failure is not tried again; multi then tells whether the
  // worker can be used.
  bool started = false;
  CURLM* multi = nullptr;
  std::thread worker;

  // Counts requests from their start until Poll() takes them, wherever they are in between, so
  // each path into finished has to raise it once.
  std::atomic<int> pending{0};

  ~Impl() { Stop(); }

  // For a request that is refused before it reaches the worker. It joins finished like any other,
  // so the caller hears of it from Poll() and not inside its own call.
  void FinishRejected(JobPtr job) {
    pending.fetch_add(1);
    Finish(std::move(job));
  }

  void Submit(JobPtr job) {
    // Raised before the job can be seen by the worker, so a fast reply cannot be finished while
    // the count still leaves it out.
    pending.fetch_add(1);
    if (!EnsureStarted()) {
      // This text is empty when libcurl loaded but its handle or the thread could not be made,
      // hence the general message as the other choice.
      const std::string& why = LoadCurl().error;
      job->result.error = why.empty() ? "cannot start the network worker" : why;
      std::lock_guard<std::mutex> lock(mutex);
      finished.push_back(std::move(job));
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex);
      incoming.push_back(std::move(job));
    }
    // Ends the worker's poll early so that it picks up the new job now. This is the one multi
    // function used here while the worker may be inside another call on the same handle.
    LoadCurl().multi_wakeup(multi);
  }

  bool EnsureStarted() {
    std::lock_guard<std::mutex> lock(startMutex);
    if (started) return multi != nullptr;
    started = true;
    const Curl& curl = LoadCurl();
    if (!curl.error.empty()) return false;
    // Set before the thread is created, because Run() uses it from its first turn.
    multi = curl.multi_init();
    if (!multi) return false;
    // std::thread throws when the system cannot give it a thread. The handle is then undone, so
    // that a null multi always means there is no worker.
    try {
      worker = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      curl.multi_cleanup(multi);
      multi = nullptr;
      return false;
    }
    return true;
  }

  // Runs twice when a client is destroyed, once from its destructor and once from ~Impl(). The
  // second pass finds no thread to join, no handle and empty queues, and so does nothing.
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
    }
    if (multi) LoadCurl().multi_wakeup(multi);
    // The join must come before the cleanup: on its way out the worker still removes its running
    // transfers from the handle and moves their jobs to abandoned.
    if (worker.joinable()) worker.join();
    if (multi) {
      LoadCurl().multi_cleanup(multi);
      multi = nullptr;
    }
    // No callback after this point; requests read as failed so nothing waits on them.
    std::deque<JobPtr> left;
    {
      std::lock_guard<std::mutex> lock(mutex);
      for (auto* q : {&incoming, &finished, &abandoned}) {
        for (auto& job : *q) left.push_back(std::move(job));
        q->clear();
      }
    }
    for (auto& job : left) {
      job->request->result_ = HttpResult{false, 0, {}, "cancelled"};
      job->request->done_ = true;
    }
  }

  CURLcode Configure(CURL* easy, Job& job) {
    const Curl& curl = LoadCurl();
    CURLcode rc = CURLE_OK;
    auto set = [&](CURLoption opt, auto value) {
      // The first failure sticks: later calls are skipped, and rc still names the option that went
      // wrong.
      if (rc == CURLE_OK) rc = curl.easy_setopt(easy, opt, value);
    };
    set(CURLOPT_URL, job.url.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(&job));
    set(CURLOPT_NOSIGNAL, 1L);
    // Do not wait for a stuck name lookup when the client shuts down.
    set(CURLOPT_QUICK_EXIT, 1L);
    set(CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    // The loopback host is never reached through a proxy from the environment.
    set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    // With no file given, libcurl's own default certificates stay in force.
    if (!options.caFile.empty()) set(CURLOPT_CAINFO, options.caFile.c_str());
    set(CURLOPT_WRITEFUNCTION, &OnData);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&job));
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBody));
    set(CURLOPT_ERRORBUFFER, job.errorBuffer);
    set(CURLOPT_USERAGENT, "Brimvale/" BRIMVALE_VERSION);
    for (const auto& [name, value] : job.headers) {
      const std::string line = name + ": " + value;
      // A failed append returns null and leaves the old list as it was. Keeping the result apart
      // until it is checked means FreeHeaders can still free what was built.
      curl_slist* grown = curl.slist_append(job.headerList, line.c_str());
      if (grown == nullptr) return CURLE_OUT_OF_MEMORY;
      job.headerList = grown;
    }
    if (job.headerList != nullptr) set(CURLOPT_HTTPHEADER, job.headerList);
    if (job.post) {
      set(CURLOPT_POST, 1L);
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.form.size()));
      set(CURLOPT_POSTFIELDS, job.form.c_str());
    } else {
      set(CURLOPT_HTTPGET, 1L);
    }
    return rc;
  }

  // The status stays 0 when no response arrived, which is how the device login tells silence from
  // a refusal.
  static void Complete(CURL* easy, Job& job, CURLcode code) {
    const Curl& curl = LoadCurl();
    HttpResult& r = job.result;
    long status = 0;
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;
    if (code != CURLE_OK) {
      r.ok = false;
      // When OnData stops a transfer, libcurl reports only a write error, so the job's own flag is
      // what brings out the real reason. The other code covers a length that was announced as too
      // large.
      if (job.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = "response larger than " + std::to_string(job.maxBody) + " bytes";
      } else {
        r.error = job.errorBuffer[0] ? job.errorBuffer : curl.easy_strerror(code);
      }
      return;
    }
    // The body is kept for a failed status too, because a service may explain the failure there;
    // GraphError reads its numbers from such a body.
    r.body = std::move(job.received);
    r.ok = status >= 200 && status < 300;
    if (!r.ok) r.error = "HTTP status " + std::to_string(status);
  }

  // Call it only after the easy handle is cleaned up, since the handle still points to the list.
  // Clearing the pointer makes a second call harmless.
  static void FreeHeaders(Job& job) {
    if (job.headerList != nullptr) LoadCurl().slist_free_all(job.headerList);
    job.headerList = nullptr;
  }

  void Finish(JobPtr job) {
    std::lock_guard<std::mutex> lock(mutex);
    finished.push_back(std::move(job));
  }

  void Run() {
    const Curl& curl = LoadCurl();
    // Owns the jobs in flight, keyed by their libcurl handle. Only the worker sees this map, so it
    // needs no lock.
    std::unordered_map<CURL*, JobPtr> running;
    for (;;) {
      std::deque<JobPtr> fresh;
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopping) break;
        // Swapping takes the whole queue in one step, so the lock is not held while the transfers
        // are set up.
        fresh.swap(incoming);
      }
      for (auto& job : fresh) {
        CURL* easy = curl.easy_init();
        CURLcode rc = easy ? Configure(easy, *job) : CURLE_OUT_OF_MEMORY;
        if (rc == CURLE_OK && curl.multi_add_handle(multi, easy) != CURLM_OK)
          rc = CURLE_FAILED_INIT;
        if (rc != CURLE_OK) {
          job->result.error = curl.easy_strerror(rc);
          // The handle was not added to multi, or adding it failed, so it is freed without being
          // removed first.
          if (easy) curl.easy_cleanup(easy);
          FreeHeaders(*job);
          Finish(std::move(job));
          continue;
        }
        running.emplace(easy, std::move(job));
      }

      int active = 0;
      curl.multi_perform(multi, &active);
      int queued = 0;
      while (CURLMsg* msg = curl.multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // The handle and the code are copied out first because the message is no longer valid once
        // the handle is removed from multi.
        CURL* easy = msg->easy_handle;
        const CURLcode code = msg->data.result;
        auto it = running.find(easy);
        curl.multi_remove_handle(multi, easy);
        if (it != running.end()) {
          // Comes before the cleanup, since the status is still read from the handle.
          Complete(easy, *it->second, code);
          curl.easy_cleanup(easy);
          FreeHeaders(*it->second);
          Finish(std::move(it->second));
          running.erase(it);
        } else {
          curl.easy_cleanup(easy);
        }
      }
      // Short waits so a stop or a new request is seen at once (wakeup) or soon.
      if (curl.multi_poll(multi, nullptr, 0, kPollWaitMs, nullptr) != CURLM_OK)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // These jobs are only set aside; Stop() marks them cancelled after the join.
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& [easy, job] : running) {
      curl.multi_remove_handle(multi, easy);
      curl.easy_cleanup(easy);
      FreeHeaders(*job);
      abandoned.push_back(std::move(job));
    }
  }
};

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
}

HttpClient::~HttpClient() {
  impl_->Stop();
  if (g_current == this) g_current = nullptr;
}

namespace {

// A header line with a line break in it would smuggle in headers of its own.
bool HeaderSafe(const std::string& text) { return text.find_first_of("\r\n") == std::string::npos; }

}  // namespace

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, Callback done) {
  return Get(url, RequestOptions{}, std::move(done));
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(const std::string& url, const Fields& fields,
                                                  Callback done) {
  return PostForm(url, fields, RequestOptions{}, std::move(done));
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, const RequestOptions& request,
                                             Callback done) {
  return Submit(url, false, {}, request, std::move(done));
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(const std::string& url, const Fields& fields,
                                                  const RequestOptions& request, Callback done) {
  return Submit(url, true, EncodeForm(fields), request, std::move(done));
}

// Always returns a handle, also for a request that is never sent. Failures arrive through Poll(),
// so the callback never runs inside this call and the caller can store the handle first.
std::shared_ptr<HttpRequest> HttpClient::Submit(const std::string& url, bool post, std::string form,
                                                const RequestOptions& request, Callback done) {
  auto job = std::make_unique<Job>();
  job->request = std::make_shared<HttpRequest>();
  job->callback = std::move(done);
  job->url = url;
  job->post = post;
  job->form = std::move(form);
  // A limit of 0 in the request means that the client's own limit applies.
  job->maxBody = request.maxBodyBytes > 0 ? request.maxBodyBytes : impl_->options.maxBodyBytes;
  auto handle = job->request;
  if (impl_->options.offline) {
    job->result.error = "offline (recorded or replayed session)";
    impl_->FinishRejected(std::move(job));
    return handle;
  }
  for (const auto& [name, value] : request.headers) {
    if (name.empty() || !HeaderSafe(name) || !HeaderSafe(value)) {
      // Nothing is sent; the request fails like any other, in the next Poll.
      job->result.error = "a request header holds a line break";
      impl_->FinishRejected(std::move(job));
      return handle;
    }
  }
  job->headers = request.headers;
  impl_->Submit(std::move(job));
  return handle;
}

int HttpClient::Poll() {
  // Every request counts as pending from its start until it is delivered,
  // and starts on this thread: none pending, none finished.
  if (impl_->pending.load() == 0) return 0;
  std::size_t ready = 0;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    ready = impl_->finished.size();
  }
  // Only what was ready on entry: a callback may start requests of its own.
  int delivered = 0;
  for (std::size_t i = 0; i < ready; ++i) {
    JobPtr job;
    {
      // The lock covers only the removal. A callback may start a request, which locks the same
      // mutex, so holding it during the callback would deadlock.
      std::lock_guard<std::mutex> lock(impl_->mutex);
      // The queue can be shorter than it was on entry if a callback called Poll() itself.
      if (impl_->finished.empty()) break;
      job = std::move(impl_->finished.front());
      impl_->finished.pop_front();
    }
    // Lowered before the callback, so Pending() called from inside it no longer counts this
    // request.
    impl_->pending.fetch_sub(1);
    HttpRequest& request = *job->request;
    // The result is in place before done_ is set, and both come before the callback, so code that
    // looks at the handle from there finds it complete.
    request.result_ = std::move(job->result);
    request.done_ = true;
    ++delivered;
    if (job->callback) job->callback(request.result_);
  }
  return delivered;
}

int HttpClient::Pending() const { return impl_->pending.load(); }

std::string HttpClient::UrlEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Three output characters for each byte is the worst case, so the string never has to grow in
  // the loop.
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    // A plain char may be negative for bytes from 0x80 up, and the shift below would then index
    // outside the table.
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      // High half first, then the low half: a space is 0x20 and becomes %20. Text in UTF-8 is
      // encoded byte by byte.
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0f]);
    }
  }
  return out;
}

// Names and values are encoded apart, so only the separators added here stay bare: a = "b c" and d
// = "&" give a=b%20c&d=%26.
std::string HttpClient::EncodeForm(const Fields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out.push_back('&');
    out += UrlEncode(name);
    out.push_back('=');
    out += UrlEncode(value);
  }
  return out;
}

HttpClient* HttpClient::Current() { return g_current; }

// Stores the pointer without taking ownership; the client's destructor clears it if it still names
// that client.
void HttpClient::SetCurrent(HttpClient* client) { g_current = client; }

}  // namespace platform
