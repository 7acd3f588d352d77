/*
 * Decides whether a plot lies in an urban zone and converts permit data to and from JSON. A
 * PermitFile may contain a PermitSite, which has its own reader and writer. Facts that may be
 * unknown are optional keys, while flags, numbers and lists are required.
 */
#include "document/PermitFile.hpp"

#include "document/DocumentJson.hpp"

namespace tavrelo {

// An empty zoneType compares unequal to "U", so an unknown type gives false. The match is exact:
// "UA" does not count. The document is tested for presence before it is dereferenced below, and
// the prefix test is case-sensitive.
bool PermitSite::isUrbanZone() const {
    if (zoneType != "U" || !document) return false;
    return !document->starts_with("CC");
}

void from_json(const Json& json, PermitSite& value) {
    expectObject(json);
    readRequired(json, "latitude", value.latitude);
    readRequired(json, "longitude", value.longitude);
    readOptional(json, "address", value.address);
    readOptional(json, "commune", value.commune);
    readRequired(json, "rnu", value.rnu);
    readOptional(json, "document", value.document);
    readOptional(json, "zone", value.zone);
    readOptional(json, "zoneLabel", value.zoneLabel);
    readOptional(json, "zoneType", value.zoneType);
    readRequired(json, "protectedSector", value.protectedSector);
    // Both lists are required keys, so a plot with no entries still needs them in the JSON.
    readRequired(json, "servitudes", value.servitudes);
    readRequired(json, "prescriptions", value.prescriptions);
    readOptional(json, "rulesURL", value.rulesURL);
}

void writeJson(JsonWriter& writer, const PermitSite& value) {
    writer.beginObject();
    writer.field("latitude", value.latitude);
    writer.field("longitude", value.longitude);
    writer.optionalField("address", value.address);
    writer.optionalField("commune", value.commune);
    writer.field("rnu", value.rnu);
    writer.optionalField("document", value.document);
    writer.optionalField("zone", value.zone);
    writer.optionalField("zoneLabel", value.zoneLabel);
    writer.optionalField("zoneType", value.zoneType);
    writer.field("protectedSector", value.protectedSector);
    writer.field("servitudes", value.servitudes);
    writer.field("prescriptions", value.prescriptions);
    writer.optionalField("rulesURL", value.rulesURL);
    writer.endObject();
}

// The address and parcel are plain strings here and required, unlike the optional address of
// PermitSite.
void from_json(const Json& json, PermitFile& value) {
    expectObject(json);
    readRequired(json, "kind", value.kind);
    // The file keeps its own urbanZone and protectedSector. Loading takes them as stored and does
    // not derive them from the site, so a change to the site does not update them by itself.
    readRequired(json, "urbanZone", value.urbanZone);
    readRequired(json, "protectedSector", value.protectedSector);
    readRequired(json, "existingFloorArea", value.existingFloorArea);
    readRequired(json, "poolCoverHeight", value.poolCoverHeight);
    readRequired(json, "address", value.address);
    readRequired(json, "parcel", value.parcel);
    readOptional(json, "notice", value.notice);
    readOptional(json, "details", value.details);
    readOptional(json, "site", value.site);
}

void writeJson(JsonWriter& writer, const PermitFile& value) {
    writer.beginObject();
    writer.field("kind", value.kind);
    writer.field("urbanZone", value.urbanZone);
    writer.field("protectedSector", value.protectedSector);
    writer.field("existingFloorArea", value.existingFloorArea);
    writer.field("poolCoverHeight", value.poolCoverHeight);
    writer.field("address", value.address);
    writer.field("parcel", value.parcel);
    writer.optionalField("notice", value.notice);
    writer.optionalField("details", value.details);
    // A file created by init has no site until one is set, hence the optional field.
    writer.optionalField("site", value.site);
    writer.endObject();
}

} // namespace tavrelo
