#pragma once

// Qt Quick's accessible objects for the app's items, with what assistive tools need and Qt Quick
// 6.4 leaves out: an item cut away by a list's edge, or waiting in a list's pool of rows, is not
// showing; an item that is not enabled is disabled; and what ItemAccessibility adds.
namespace AccessibleItem {

// Once Qt Quick's own are in place (its module loaded), so that these are asked first; items
// already asked about keep the objects they have.
void install();

} // namespace AccessibleItem
