#pragma once

#include <QString>

#include <httplib.h>

namespace StandIn {

class HttpServer;

// Answers a catalogue of downloadable files: the data folder's `catalogFile` as it stands when there
// is one (tests and demos write exactly what they want the program to see), else {"<member>":
// {name: {"sha256", "size"}}} over the files under `filesFolder`, with names relative to it
// (sub-folders only when `recursive`) and digests computed from the files served.
void sendFileCatalog(const HttpServer& server, httplib::Response& res, const QString& catalogFile,
                     const QString& member, const QString& filesFolder, bool recursive);

} // namespace StandIn
