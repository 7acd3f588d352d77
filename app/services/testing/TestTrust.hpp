#pragma once
// The one test-only hook through which our network clients trust a stand-in: the test authority's certificate is
// added to the process's default TLS configuration, which every client uses. Certificate checks stay on.

namespace tavrelo::testing {

// Idempotent; the TLS stand-in calls it when it starts.
void trustTestAuthority();

} // namespace tavrelo::testing
