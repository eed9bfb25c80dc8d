/*
 * Keeps the last sweep with its CSV text and writes both as one JSON object. Show copies the sweep
 * and renders the CSV once, while Write reads the table afresh through the pointer Show stored, so
 * its names and slots are those at the time of writing. Write follows that pointer without a test,
 * so Shown() must be true before it is called.
 */
#include "picture/curve_picture.h"

#include "console/field.h"
#include "picture/json.h"

void WriteSweepCsv(std::string& csv, const design::Sweep& sweep) {
  csv += "strategy,size,alpha,names,hit_measured,hit_predicted,miss_measured,miss_predicted\n";
  for (const design::SweepCurve& curve : sweep.Curves) {
    for (const design::SweepPoint& point : curve.Points) {
      csv += design::Entry(curve.Collision).Name;
      csv += "," + std::to_string(sweep.Size) + "," + FormatReal(point.Load, 2) + "," +
             std::to_string(point.Names) + ",";
      // A value that was not measured or is not defined leaves its field empty, but the commas
      // stay, so each row keeps the header's eight columns.
      csv += point.Measured ? FormatReal(point.Hit, 4) : "";
      csv += ",";
      csv += point.Predicted.HitDefined ? FormatReal(point.Predicted.Hit, 4) : "";
      csv += ",";
      csv += point.Measured && point.MissMeasured ? FormatReal(point.Miss, 4) : "";
      csv += ",";
      csv += point.Predicted.MissDefined ? FormatReal(point.Predicted.Miss, 4) : "";
      csv += '\n';
    }
  }
}

void CurvePicture::Show(const design::Sweep& sweep, const design::Workbench* table) {
  sweep_ = sweep;
  // WriteSweepCsv appends, so without this the new sweep would follow the old one under a second
  // header.
  csv_.clear();
  WriteSweepCsv(csv_, sweep);
  // Only borrowed: the table must outlive its use here, or Forget must be called first.
  table_ = table;
}

void CurvePicture::Write(std::string& json) const {
  using picture_json::WriteNumber;
  json += "{\"size\":";
  WriteNumber(json, sweep_.Size);
  json += ",\"hash\":\"";
  json += design::Entry(sweep_.Hash).Name;
  json += "\",\"names\":";
  WriteNumber(json, table_->Table().Names());
  json += ",\"slots\":";
  WriteNumber(json, table_->Table().Size());
  json += ",\"top\":{\"hits\":";
  WriteNumber(json, static_cast<long long>(design::SweepPlotTop(sweep_, true)));
  json += ",\"misses\":";
  WriteNumber(json, static_cast<long long>(design::SweepPlotTop(sweep_, false)));
  json += "},\"strategies\":[";
  for (std::size_t i = 0; i < sweep_.Curves.size(); ++i) {
    const design::SweepCurve& curve = sweep_.Curves[i];
    if (i > 0) json += ',';
    json += "{\"name\":\"";
    json += design::Entry(curve.Collision).Name;
    json += "\",\"stop\":\"";
    json += curve.Stop == design::SweepStop::kNone       ? "none"
            : curve.Stop == design::SweepStop::kUnplaced ? "unplaced"
                                                         : "slow";
    json += "\"}";
  }
  // The CSV is ASCII: its line feeds are the only characters JSON escapes.
  json += "],\"csv\":\"";
  for (char c : csv_) {
    if (c == '\n') {
      json += "\\n";
    } else {
      json += c;
    }
  }
  json += "\"}";
}
