#include "pp/reads.hpp"

namespace qzm::pp {

namespace {

struct CallFields {
    const LayoutField& position;
    const LayoutField& beaten;
    const LayoutField& leadMargin;
};

CallFields fieldsOf(Call call)
{
    using namespace field;
    switch (call) {
    case Call::First: return {firstCallPosition, firstCallBeaten, firstCallLeadMargin};
    case Call::Second: return {secondCallPosition, secondCallBeaten, secondCallLeadMargin};
    case Call::Stretch: return {stretchPosition, stretchBeaten, stretchLeadMargin};
    case Call::Finish: return {finishPosition, finishBeaten, finishLeadMargin};
    }
    return {finishPosition, finishBeaten, finishLeadMargin};
}

}  // namespace

const LayoutField& positionField(Call call)
{
    return fieldsOf(call).position;
}

const LayoutField& beatenField(Call call)
{
    return fieldsOf(call).beaten;
}

Source sourceOf(const Paceline& paceline)
{
    return {"paceline", paceline.number};
}

Source sourceOf(const Workout& workout)
{
    return {"workout", workout.number};
}

std::optional<int> readInteger(Reads& reads, Source source, std::string_view field, const std::optional<int>& value)
{
    return read(reads, source, field, value);
}

std::optional<Position> position(Reads& reads, const Paceline& paceline, Call call)
{
    const AtCall& at = paceline.at(call);
    const std::string_view field = fieldsOf(call).position.meaning;
    if (at.position) {
        reads.note(sourceOf(paceline), field, *at.position);
        return Position{*at.position, false};
    }
    if (!at.positionCode.empty()) {
        reads.note(sourceOf(paceline), field, at.positionCode);
        return Position{0, true};
    }
    reads.empty(sourceOf(paceline), field);
    return std::nullopt;
}

std::optional<std::int32_t> beaten(Reads& reads, const Paceline& paceline, Call call)
{
    const std::optional<Lengths> lengths =
        read(reads, sourceOf(paceline), fieldsOf(call).beaten.meaning, paceline.at(call).beaten);
    return lengths ? std::optional(lengths->hundredths) : std::nullopt;
}

std::optional<std::int32_t> leadMargin(Reads& reads, const Paceline& paceline, Call call)
{
    const std::optional<Lengths> lengths =
        read(reads, sourceOf(paceline), fieldsOf(call).leadMargin.meaning, paceline.at(call).leadMargin);
    return lengths ? std::optional(lengths->hundredths) : std::nullopt;
}

std::optional<int> surfaceNumber(std::optional<Surface> surface, bool allWeather)
{
    if (allWeather) {
        return 1;
    }
    if (!surface) {
        return std::nullopt;
    }
    switch (*surface) {
    case Surface::Dirt:
    case Surface::InnerDirt: return 1;
    case Surface::Turf:
    case Surface::InnerTurf: return 2;
    default: return std::nullopt;
    }
}

std::optional<int> readSurface(Reads& reads, Source source, std::optional<Surface> surface,
                               bool allWeather)
{
    if (allWeather) {
        reads.note(source, field::allWeather.meaning, std::string("A"));
        return 1;
    }
    const std::optional<Surface> given =
        read(reads, source, field::surface.meaning, surface, [](Surface s) { return std::string(surfaceCode(s)); });
    if (!given) {
        return std::nullopt;
    }
    const std::optional<int> number = surfaceNumber(given, false);
    if (!number) {
        reads.cannot("the surface of " + source.text() + " is neither dirt nor turf");
    }
    return number;
}

}  // namespace qzm::pp
