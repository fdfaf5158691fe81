/*
 * Sets up loopback servers that a game launch can run against, then answers questions about what
 * they received. The constructor enables the gateway's back end, joins the servers' CA
 * certificates in one file and scripts the content host. SettingsOverlay maps the server addresses
 * to setting keys, and ApplySettings writes those into the current process, so it has to run
 * before the game reads them. The remaining methods filter or count the recorded requests and
 * change nothing.
 */
#include "tests/support/LaunchServers.h"

#include "engine/device/Settings.h"
#include "engine/util/Sha256.h"
#include "tests/support/CaBundle.h"

namespace game::testing {

LaunchServers::LaunchServers(const std::filesystem::path& folder) {
  gateway.EnableBackend();
  caBundle_ = engine::testing::WriteCaBundle(
      folder / "launch-ca.pem",
      {gateway.CaBundlePath(), content.CaBundlePath(), events.CaBundlePath()});
  ServeContent();
}

void LaunchServers::ServeContent() {
  // The base URL and catalogue name here must agree with the /cdn2/catalog_content paths scripted
  // below, or the client asks for paths that have no script.
  nlohmann::json config = {
      {"data",
       {{"android",
         {{"minAppVersion", "1.0.0"},
          {"latestAppVersion", "1.0.0"},
          {"updateUrl", "https://store.example/app"}}},
        {"addressables",
         {{"remoteBaseUrl", content.Url("/cdn2")}, {"catalogName", "catalog_content"}}}}}};
  content.Script("/api/update/config", {.body = config.dump(), .contentType = "application/json"});
  // The catalogue's size and hash are computed from the same string that is served, so editing
  // kBundleText keeps all three in step.
  const std::string bundle = kBundleText;
  nlohmann::json catalog = {{"format", 1},
                            {"id", "MathMonkeyContent"},
                            {"entries",
                             {{{"key", "Assets/Remote/Welcome.txt"},
                               {"labels", {"Common"}},
                               {"type", "text"},
                               {"bundle", "{remoteContentBase}/bundles/welcome.txt"},
                               {"size", bundle.size()},
                               {"sha256", engine::Sha256::Hex(bundle)}}}}};
  // Dumped once, so that the hash covers exactly the bytes served as the catalogue.
  const std::string text = catalog.dump();
  content.Script("/cdn2/catalog_content.json", {.body = text});
  content.Script("/cdn2/catalog_content.hash", {.body = engine::Sha256::Hex(text)});
  content.Script("/cdn2/bundles/welcome.txt", {.body = bundle});
}

nlohmann::json LaunchServers::SettingsOverlay() const {
  // The remote base starts on a reserved .invalid host that cannot resolve, so remote content
  // loads only once the update configuration has moved the base to /cdn2.
  return {{"caBundle", caBundle_},
          {"apiRoot", gateway.Url("")},
          {"updateConfigBase", content.Url("/")},
          {"eventLogBase", events.BaseUrl()},
          {"probeUrl", events.ProbeUrl()},
          {"remoteContentBase", kBuiltRemoteBase}};
}

void LaunchServers::ApplySettings() const {
  const nlohmann::json overlay = SettingsOverlay();  // items() must not outlive it
  for (const auto& [key, value] : overlay.items()) engine::Settings::Set(key, value);
}

std::vector<engine::testing::LoopbackServer::Request> LaunchServers::Events(
    const std::string& name) const {
  std::vector<engine::testing::LoopbackServer::Request> found;
  // Both separators are part of the match, so "app" does not find "app_start". It also means that
  // the event parameter must have another parameter before it and after it.
  for (const auto& r : events.server().Requests())
    if (r.query.find("&event=" + name + "&") != std::string::npos) found.push_back(r);
  return found;
}

std::vector<LoopbackGateway::Request> LaunchServers::Gateway(api::up_msg::DataCase dataCase) const {
  std::vector<LoopbackGateway::Request> found;
  // The parsed check comes first, so a request that did not parse is never matched by its data
  // case.
  for (const auto& r : gateway.Requests())
    if (r.parsed && r.up.data_case() == dataCase) found.push_back(r);
  return found;
}

std::uint64_t LaunchServers::ContentArrival(const std::string& path) const {
  for (const auto& r : content.Requests())
    if (r.path == path) return r.arrival;
  return 0;
}

std::size_t LaunchServers::RequestsSoFar() const {
  // The counts are read one after another, so the sum is a steady figure only while no requests
  // are arriving.
  return gateway.RequestCount() + content.RequestCount() + events.Queries().size();
}

}  // namespace game::testing
