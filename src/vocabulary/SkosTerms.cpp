/*
 * Composes a fixed sentence from four constants and an optional day, and takes such a sentence
 * apart with the same constants, so rewording one stops notes already written from being
 * recognised.
 */
#include "vocabulary/SkosTerms.h"

namespace {

constexpr std::string_view kAdded = "Added ";
constexpr std::string_view kByTheReview = "by the keyphrase review ";
constexpr std::string_view kBySystem = "(system)";
constexpr std::string_view kByUser = "(user)";

}  // namespace

std::string ReviewChangeNote(ConceptOrigin origin, std::string_view day)
{
    std::string note(kAdded);
    if (!day.empty()) (note += day) += ' ';
    // Every origin but User is written as system, so Imported would be read back as System.
    return note + std::string(kByTheReview) + std::string(origin == ConceptOrigin::User ? kByUser : kBySystem);
}

std::optional<ReviewAddition> ReadReviewChangeNote(std::string_view note)
{
    if (!note.starts_with(kAdded)) return {};
    note.remove_prefix(kAdded.size());
    ReviewAddition addition;
    // The origin needs no setting here, since a ReviewAddition starts as System.
    if (note.ends_with(kBySystem)) {
        note.remove_suffix(kBySystem.size());
    } else if (note.ends_with(kByUser)) {
        note.remove_suffix(kByUser.size());
        addition.origin = ConceptOrigin::User;
    } else {
        return {};
    }
    if (!note.ends_with(kByTheReview)) return {};
    note.remove_suffix(kByTheReview.size());
    // Nothing left means a note written without a day; otherwise what precedes the blank is taken
    // as it stands, date or not.
    if (!note.empty()) {
        // A day is followed by the one blank before "by"; a note with anything else is someone's own.
        if (note.back() != ' ' || note.find(' ') != note.size() - 1) return {};
        addition.day = note.substr(0, note.size() - 1);
    }
    return addition;
}
