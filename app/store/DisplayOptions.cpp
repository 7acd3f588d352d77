/*
 * Turns the display options into one JSON object and back. Both directions walk the same list of
 * switches, so a key cannot be written under one name and read under another. The three optional
 * values are handled apart, since they may be absent.
 */
#include "store/DisplayOptions.hpp"

#include "core/JsonRead.hpp"
#include "core/JsonWriter.hpp"

namespace tavrelo {
namespace {

// The twelve switches in field order, with their JSON keys.
template <class Options, class Visit> void forEachSwitch(Options& options, Visit visit) {
    // Options is deduced as const when encoding, and as mutable when decoding, where the visitor
    // receives a reference to the field and fills it. A switch left out here would be neither
    // saved nor restored.
    visit("roomNames", options.roomNames);
    visit("roomAreas", options.roomAreas);
    visit("wallLengths", options.wallLengths);
    visit("outerDimensions", options.outerDimensions);
    visit("furniture", options.furniture);
    visit("reference", options.reference);
    visit("grid", options.grid);
    visit("magnetism", options.magnetism);
    visit("wallsLocked", options.wallsLocked);
    visit("levelBelow", options.levelBelow);
    visit("interior", options.interior);
    visit("roof", options.roof);
}

} // namespace

std::string DisplayOptions::encode() const {
    JsonWriter writer;
    writer.beginObject();
    forEachSwitch(*this, [&](std::string_view key, bool value) { writer.field(key, value); });
    writer.optionalField("realisticRender", realisticRender);
    writer.optionalField("sunHour", sunHour);
    writer.optionalField("sunMonth", sunMonth);
    writer.endObject();
    return writer.take();
}

DisplayOptions DisplayOptions::decode(std::string_view json) {
    const Json object = parseJsonText(json);
    expectObject(object);
    // Filled locally, so a read that throws hands no half-read options to the caller.
    DisplayOptions options;
    forEachSwitch(options, [&](std::string_view key, bool& value) { readRequired(object, key, value); });
    readOptional(object, "realisticRender", options.realisticRender);
    readOptional(object, "sunHour", options.sunHour);
    readOptional(object, "sunMonth", options.sunMonth);
    return options;
}

} // namespace tavrelo
