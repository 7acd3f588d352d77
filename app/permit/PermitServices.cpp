/*
 * Hands the permit screens one shared set of services that lasts for the whole program. Each
 * document request is forwarded to the matching export function and its result returned unchanged,
 * except that the situation map answers through the callback moved into it.
 */
#include "PermitServices.hpp"

#include <QNetworkAccessManager>

#include "export/PermitDrawings.hpp"
#include "export/PlanPdf.hpp"
#include "export/StoreExports.hpp"
#include "export/TextPdf.hpp"
#include "store/EditorStore.hpp"

namespace tavrelo {

namespace {

// The export library's writers.
class ProgramPermitDocuments final : public PermitDocuments {
public:
    MadeFile sitePlan(EditorStore& store, const std::string& code) override {
        return Export::planPDF(store, Export::PieceName{code, "Plan de masse"});
    }
    MadeFile drawings(EditorStore& store, const std::string& code, const std::string& name,
                      const std::vector<Export::DrawingView>& views) override {
        return Export::permitDrawingsPDF(store, code, name, views);
    }
    bool situationConfigured() const override { return Export::situationMapConfigured(); }
    void situation(EditorStore& store, const std::string& code, const std::string& name, const std::string& address,
                   QObject* context, std::function<void(MadeFile)> done) override {
        Export::situationMapPDF(store, code, name, address, context, std::move(done));
    }
    MadeFile text(const std::string& code, const std::string& name, const std::string& title,
                  const std::string& body) override {
        return Export::textPDF(code, name, title, body);
    }
};

} // namespace

PermitServices& PermitServices::program() {
    static QNetworkAccessManager* network = new QNetworkAccessManager; // answers may come until the program ends
    static ProgramPermitDocuments documents;
    // The order of these statics matters: services keeps a reference to documents, and static
    // locals are destroyed in reverse, so the writers outlive it. All three are made on the first
    // call, and later calls return the same object.
    static PermitServices services{Backend{*network}, documents};
    return services;
}

} // namespace tavrelo
