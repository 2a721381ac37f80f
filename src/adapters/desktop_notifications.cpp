/*
 * Sends desktop notices over D-Bus from a thread that owns the connection, and opens a notice's
 * file when its action is picked. Show queues each notice as work for that thread's main loop,
 * where Send makes the Notify call without waiting. The reply brings the id under which OnShown
 * remembers the path; OnAction looks it up and OnClosed forgets it. All of these run on the one
 * thread, so the map needs no lock. The destructor queues the stop behind earlier work, then
 * joins.
 */
#include "adapters/desktop_notifications.h"

#include <gio/gio.h>

#include <cstdint>
#include <map>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "adapters/desktop_opener.h"

namespace jubilora {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr const char* kOpenAction = "open";
constexpr int kCallTimeoutMs = 5000;

// Whether a session bus is named, so that connecting never starts one of its own (GLib would
// launch a bus for an X display that has none).
bool SessionBusNamed() {
  if (g_getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return true;
  const char* runtime = g_getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr) return false;
  std::error_code error;
  // The error overload keeps a failed look from throwing; it counts as no bus.
  return std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

class BusNotifications final : public DesktopNotifications {
 public:
  BusNotifications()
      : context_(g_main_context_new()),
        loop_(g_main_loop_new(context_, FALSE)),
        thread_([this] { Serve(); }) {}

  ~BusNotifications() override {
    // Runs after every notice given before: those are sent before the bus is let go.
    RunOnBusThread([this] {
      if (bus_ != nullptr) g_dbus_connection_flush_sync(bus_, nullptr, nullptr);
      // Queued as work, the quit runs only once the loop does. Called directly, it could come
      // before g_main_loop_run, which would then never return, and the join would hang.
      g_main_loop_quit(loop_);
    });
    thread_.join();
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
  }

  void Show(DesktopNotice notice) override {
    RunOnBusThread([this, notice = std::move(notice)] { Send(notice); });
  }

 private:
  struct SentNotice {
    BusNotifications* self;
    std::filesystem::path to_open;
  };

  template <typename Work>
  void RunOnBusThread(Work work) {
    // An idle source of the thread's own context, never run on the caller's thread.
    GSource* source = g_idle_source_new();
    // The work lives on the heap until GLib destroys the source, whether or not it ran.
    // G_SOURCE_REMOVE makes it run once, and idle sources of equal priority run in the order
    // attached, which keeps notices in order.
    g_source_set_callback(
        source,
        [](gpointer data) {
          (*static_cast<Work*>(data))();
          return G_SOURCE_REMOVE;
        },
        new Work(std::move(work)), [](gpointer data) { delete static_cast<Work*>(data); });
    g_source_attach(source, context_);
    g_source_unref(source);
  }

  void Serve() {
    // GDBus delivers signals and replies to the context that is the thread's default when the
    // subscription or call is made, so this must come before both.
    g_main_context_push_thread_default(context_);
    bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus_ != nullptr) {
      // Only the service's own signals are taken, and only for notices sent from here.
      actions_ = g_dbus_connection_signal_subscribe(bus_, kService, kInterface, "ActionInvoked",
                                                    kPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                    &BusNotifications::OnAction, this, nullptr);
      closings_ = g_dbus_connection_signal_subscribe(
          bus_, kService, kInterface, "NotificationClosed", kPath, nullptr,
          G_DBUS_SIGNAL_FLAGS_NONE, &BusNotifications::OnClosed, this, nullptr);
    }
    // Runs without a bus too, so that queued notices are taken and dropped and the destructor's
    // quit still arrives.
    g_main_loop_run(loop_);
    if (bus_ != nullptr) {
      g_dbus_connection_signal_unsubscribe(bus_, actions_);
      g_dbus_connection_signal_unsubscribe(bus_, closings_);
      g_object_unref(bus_);
    }
    // Replies still on their way are dropped with the context.
    while (g_main_context_iteration(context_, FALSE)) {
    }
    g_main_context_pop_thread_default(context_);
  }

  void Send(const DesktopNotice& notice) {
    if (bus_ == nullptr) return;
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    // Actions are a flat list of key and label in turn: a label "Show" gives ["open", "Show"], and
    // an empty label leaves the list empty, so no action is offered.
    if (!notice.action_label.empty()) {
      g_variant_builder_add(&actions, "s", kOpenAction);
      g_variant_builder_add(&actions, "s", notice.action_label.c_str());
    }
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string("jubilora"));
    // The 0 asks for a new notice instead of replacing one, and -1 leaves the time on screen to
    // the service. g_variant_new uses up both builders and the call below takes the floating
    // result, so nothing is released here.
    GVariant* arguments =
        g_variant_new("(susssasa{sv}i)", "Jubilora", 0U, "jubilora", notice.summary.c_str(),
                      notice.body.c_str(), &actions, &hints, -1);
    auto* sent = new SentNotice{
        this, notice.action_label.empty() ? std::filesystem::path{} : notice.to_open};
    g_dbus_connection_call(bus_, kService, kPath, kInterface, "Notify", arguments,
                           G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr,
                           &BusNotifications::OnShown, sent);
  }

  // A desktop without the service answers with an error: the notice is simply not shown.
  static void OnShown(GObject* bus, GAsyncResult* result, gpointer data) {
    auto* sent = static_cast<SentNotice*>(data);
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr);
    if (reply != nullptr) {
      std::uint32_t id = 0;
      g_variant_get(reply, "(u)", &id);
      g_variant_unref(reply);
      if (!sent->to_open.empty()) sent->self->to_open_[id] = sent->to_open;
    }
    delete sent;
  }

  static void OnAction(GDBusConnection* /*bus*/, const gchar* /*sender*/, const gchar* /*path*/,
                       const gchar* /*interface*/, const gchar* /*signal*/, GVariant* parameters,
                       gpointer data) {
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(us)"))) return;
    std::uint32_t id = 0;
    const gchar* action = nullptr;
    // The & borrows the string from parameters, so action is not freed and is valid only during
    // this call.
    g_variant_get(parameters, "(u&s)", &id, &action);
    auto* self = static_cast<BusNotifications*>(data);
    const auto found = self->to_open_.find(id);
    if (found == self->to_open_.end() || std::string_view(action) != kOpenAction) return;
    OpenOnDesktop(found->second);
  }

  static void OnClosed(GDBusConnection* /*bus*/, const gchar* /*sender*/, const gchar* /*path*/,
                       const gchar* /*interface*/, const gchar* /*signal*/, GVariant* parameters,
                       gpointer data) {
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(uu)"))) return;
    std::uint32_t id = 0;
    std::uint32_t reason = 0;
    g_variant_get(parameters, "(uu)", &id, &reason);
    static_cast<BusNotifications*>(data)->to_open_.erase(id);
  }

  GMainContext* context_;
  GMainLoop* loop_;
  // Touched only on the bus thread.
  GDBusConnection* bus_ = nullptr;
  guint actions_ = 0;
  guint closings_ = 0;
  std::map<std::uint32_t, std::filesystem::path> to_open_;
  // Declared last, so that the context, the loop and the fields above are initialised before Serve
  // starts to use them.
  std::thread thread_;
};

}  // namespace

// A result does not prove a connection: that is made later on the bus thread, and if it fails,
// notices are dropped.
std::unique_ptr<DesktopNotifications> DesktopNotifications::Connect() {
  if (!SessionBusNamed()) return nullptr;
  return std::make_unique<BusNotifications>();
}

}  // namespace jubilora
