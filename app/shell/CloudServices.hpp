#pragma once
// The clients of the online services the editor store saves to, shares through and fetches plans by code
// from; each is made and connected only when the service settings give its address, so an unconfigured
// computer works on its own with no online state shown.

#include <memory>

namespace tavrelo {

class CloudDatabaseClient;
class EditorStore;
class IdTokenSource;
class Settings;
class SharedPlanClient;

class CloudServices {
public:
    CloudServices(const Settings& settings, IdTokenSource& tokens, EditorStore& store);
    ~CloudServices();

    CloudDatabaseClient* database() const { return database_.get(); }
    SharedPlanClient* sharedPlans() const { return sharedPlans_.get(); }

private:
    std::unique_ptr<CloudDatabaseClient> database_;
    std::unique_ptr<SharedPlanClient> sharedPlans_;
};

} // namespace tavrelo
