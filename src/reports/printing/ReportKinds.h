#pragma once
// The printed lists as new reports: each print and each preview runs a report
// of its own.
#include <cstdint>
#include <memory>

namespace orv {
class Report;
class ReportFonts;
}  // namespace orv

// Each new report draws with the given fonts, which outlive it.
namespace ReportKinds {

std::shared_ptr<orv::Report> NewEventList(const orv::ReportFonts& fonts);
// The customer or supplier list, with each record's notes and photo or without.
std::shared_ptr<orv::Report> NewCliForList(bool withImages, const orv::ReportFonts& fonts);
// A new report for printing what the viewer shows, by its kind: the event
// list (0), the customer or supplier list of the shown layout (1); the shown
// report itself for any other kind. The new report reads the shown one's
// page row and draws with its fonts.
std::shared_ptr<orv::Report> NewLike(int64_t kind, const std::shared_ptr<orv::Report>& shown);

}  // namespace ReportKinds
