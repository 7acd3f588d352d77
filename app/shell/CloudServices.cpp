/*
 * Makes a client for each online service that has an address in the settings and connects it to
 * the store. One database client serves both saving and sharing; a service without an address
 * leaves its pointer null and the store unconnected to it.
 */
#include "CloudServices.hpp"

#include "CloudDatabaseClient.hpp"
#include "SharedPlanClient.hpp"
#include "store/EditorStore.hpp"
#include "store/Settings.hpp"
#include "store/ShareLinks.hpp"

namespace tavrelo {

CloudServices::CloudServices(const Settings& settings, IdTokenSource& tokens, EditorStore& store) {
    if (const auto root = CloudDatabaseClient::documentsRootFromSettings(settings)) {
        database_ = std::make_unique<CloudDatabaseClient>(root, tokens);
        store.connectCloud(*database_);
        store.connectSharing(*database_,
                             shareLinkPrefix(settings.secureAddress(QStringLiteral("WebSiteURL"))));
    }
    if (const auto base = SharedPlanClient::baseFromSettings(settings)) {
        sharedPlans_ = std::make_unique<SharedPlanClient>(base);
        store.connectSharedPlans(*sharedPlans_);
    }
}

// Defined here, where the client types are complete, because the header only declares them and
// unique_ptr needs the full type to delete.
CloudServices::~CloudServices() = default;

} // namespace tavrelo
