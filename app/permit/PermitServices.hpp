#pragma once
// What the permit screens reach beyond the store and the account: the maker's server and the document writers.
// The program has one set; tests pass their own stand-ins.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BackendClient.hpp"
#include "export/DrawingView.hpp"

class QObject;

namespace tavrelo {

class EditorStore;

class PermitDocuments {
public:
    using MadeFile = std::optional<std::filesystem::path>;

    virtual ~PermitDocuments() = default;
    // The site plan piece of the open project (code + " - Plan de masse.pdf").
    virtual MadeFile sitePlan(EditorStore& store, const std::string& code) = 0;
    // Facades, roof plan or section pages of the open project.
    virtual MadeFile drawings(EditorStore& store, const std::string& code, const std::string& name,
                              const std::vector<Export::DrawingView>& views) = 0;
    // Whether situation maps can be made at all: the settings name the map services.
    virtual bool situationConfigured() const { return true; }
    // The situation map around the address; answers once, later, on the main thread, unless the context goes.
    virtual void situation(EditorStore& store, const std::string& code, const std::string& name,
                           const std::string& address, QObject* context, std::function<void(MadeFile)> done) = 0;
    // A text document (the notice).
    virtual MadeFile text(const std::string& code, const std::string& name, const std::string& title,
                          const std::string& body) = 0;
};

struct PermitServices {
    Backend backend;
    PermitDocuments& documents;

    // The program's: the maker's server from the settings, the export library's writers with the map providers
    // from the settings.
    static PermitServices& program();
};

} // namespace tavrelo
