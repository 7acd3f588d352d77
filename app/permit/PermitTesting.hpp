/*
 * Lets a permit screen run from the press of a button to its result without a real account or a
 * remote service. Requests go to a local server whose answers are plain members a test can
 * replace, while the token source and the documents note what they were asked. PermitScreenTest
 * prepares all this in its constructor, and backend() and services() then hand out values that
 * refer to its members, so it must outlive the screens that use them.
 */
#pragma once
// What the permit screens' tests share: a store on the sample house, a token source, the maker's server as a
// TLS stand-in, and document writers of the export library into a private folder of the test's own.

#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>

#include "PermitServices.hpp"
#include "TlsStandIn.hpp"
#include "export/PlanPdf.hpp"
#include "export/TextPdf.hpp"
#include "geometry/SampleHouse.hpp"
#include "store/EditorStore.hpp"
#include "store/IdTokenSource.hpp"
#include "store/TestEnvironment.hpp"

namespace tavrelo::testing {

class FixedToken final : public IdTokenSource {
public:
    // Answers before returning, so code that asks for the token must cope with its callback
    // running inside the call.
    void idToken(Answer answer) override {
        ++asked;
        answer(token);
    }
    // Reset it to act as a signed-out user.
    std::optional<QString> token = QStringLiteral("jeton");
    int asked = 0;
};

// Writes the site plan and the text through the export library; the situation map answers what the test set.
class TestDocuments final : public PermitDocuments {
public:
    MadeFile sitePlan(EditorStore& store, const std::string& code) override {
        const std::vector<CatalogItem> items;
        return Export::planPDF(Export::PlanSource{store.project(), store.options(), items},
                               Export::PieceName{code, "Plan de masse"}, nullptr);
    }
    MadeFile drawings(EditorStore&, const std::string& code, const std::string& name,
                      const std::vector<Export::DrawingView>& views) override {
        drawn.push_back(views);
        return Export::textPDF(code, name, "dessin", "");
    }
    bool situationConfigured() const override { return configured; }
    // Keeps the request open instead of answering it: the test ends it with pendingSituation(true)
    // for a file or pendingSituation(false) for a failure. The texts are captured by copy, as the
    // references would not outlast this call. A second request replaces the callback of the first.
    void situation(EditorStore&, const std::string& code, const std::string& name, const std::string& address,
                   QObject*, std::function<void(MadeFile)> done) override {
        situationAddress = address;
        pendingSituation = [=, done = std::move(done)](bool found) {
            done(found ? Export::textPDF(code, name, "carte", "") : MadeFile());
        };
    }
    MadeFile text(const std::string& code, const std::string& name, const std::string& title,
                  const std::string& body) override {
        return Export::textPDF(code, name, title, body);
    }

    bool configured = true;
    std::vector<std::vector<Export::DrawingView>> drawn;
    std::string situationAddress;
    // Empty until situation() has been called; calling it before that throws
    // std::bad_function_call.
    std::function<void(bool)> pendingSituation;
};

class PermitScreenTest {
public:
    PermitScreenTest() {
        // Applies to the whole process and isn't put back afterwards; the next fixture overwrites
        // it with its own folder.
        setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
        answer("/api/plu/lookup", lookup);
        answer("/api/notice", notice);
        answer("/api/plu/chat", chat);
        server.start();
    }

    struct Answer {
        int status = 200;
        std::string body;
    };
    Backend backend() { return Backend{network, BackendConfig{std::nullopt, server.address()}, timeouts}; }
    PermitServices services() { return PermitServices{backend(), documents}; }

    QTemporaryDir runtime;
    TestEnvironment environment;
    EditorStore store{environment.environment(), sampleHouse()};
    FixedToken account;
    QNetworkAccessManager network;
    BackendTimeouts timeouts;
    TlsStandIn server;
    TestDocuments documents;
    Answer lookup{200, R"({"lat":48.87,"lon":2.35,"address":"8 Rue de Paris 75008 Paris","commune":{"name":"PARIS"},)"
                       R"("document":{"type":"PLU","title":"de Paris"},"zones":[{"code":"UG","label":"Zone urbaine )"
                       R"(générale","type":"U"}],"protectedSector":true,"servitudes":["B","A"],"prescriptions":["A","C"],)"
                       R"("rules":{"urls":["https://example.org/reglement.pdf"]}})"};
    Answer notice{200, R"({"notice":"Le projet consiste en une maison."})"};
    Answer chat{200, R"({"message":"La hauteur est limitée à **9 m**."})"};

private:
    void answer(const char* path, Answer& answer) {
        // The answer is captured by reference and read at each request, so a test changes what the
        // server says by assigning to the member. It must therefore be an object that lives as
        // long as the requests do, never a temporary.
        server.routes().Post(path, [&answer](const httplib::Request&, httplib::Response& response) {
            response.status = answer.status;
            response.set_content(answer.body, "application/json");
        });
    }
};

} // namespace tavrelo::testing
