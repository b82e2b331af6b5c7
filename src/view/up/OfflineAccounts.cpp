#include "view/up/OfflineAccounts.h"

#include "models/io/RESTClientDummy.h"

namespace qwd {

platform::Promise<std::string> OfflineAccounts::create() {
  return RESTClientDummy::Users::create(platform::Value()).then([](const platform::Value& record) {
    return record["username"].textOr("");
  });
}

platform::Promise<platform::Value> OfflineAccounts::login(std::optional<std::string>, std::optional<std::string>) {
  return RESTClientDummy::Users::create(platform::Value());
}

}  // namespace qwd
