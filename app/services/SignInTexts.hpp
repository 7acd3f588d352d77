#pragma once
// What the sign-in clients say when a call fails, in French, shown unchanged by the account store.

#include <QString>

namespace tavrelo::SignInTexts {

QString noAnswer();          // no connection, time-out, TLS failure
QString invalidEmail();      // INVALID_EMAIL, MISSING_EMAIL
QString expiredLink();       // INVALID_OOB_CODE, EXPIRED_OOB_CODE
QString tooManyAttempts();   // TOO_MANY_ATTEMPTS_TRY_LATER, QUOTA_EXCEEDED
QString accountDisabled();   // USER_DISABLED
QString notConfigured();     // a missing key, client id or address
QString googleIncomplete();  // the Google flow timed out or gave no ID token
QString failed();            // anything else

} // namespace tavrelo::SignInTexts
