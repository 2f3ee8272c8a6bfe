// Rates every candidate of the sample catalogue with each process kind at
// its benchmark duty and prints the rated values in full precision (hex),
// one line a candidate, or the error a rating raised; then runs each whole
// selection of the benchmarks (BenchSelections.h) and prints every
// alternative it listed, in list order. Two builds that print the same
// digest rate and select alike to the last bit: the check that a speed-up
// changed no result.
//
//   rating_digest [SCALE]   the catalogue of SCALE times the sample (1, 20
//                           or 200; default 1)
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "BenchCatalogue.h"
#include "BenchSelections.h"
#include "PFDCalc1_Subcool.h"

namespace {

using bench::TCandidate;

// Turns ratings and selections into text lines that can be compared between two builds. main sets
// the catalogue folder first, since series are opened by number alone, and then calls Digest once
// for each process kind with a function that builds, loads and rates one process. Digest walks the
// series, passes each candidate to that function and hands the result to Print, or writes the
// error instead. DigestSelections follows with the whole selections. Lines come out in walk and
// list order, so a plain text comparison matches like with like.
void Print(const std::string& what, int64_t n, TLSProsessi& p) {
  std::printf("%s %lld Q %a Qa %a Qp %a SHR %a dpp %a dpa %a qv %a To %a notes %s\n", what.c_str(),
              static_cast<long long>(n), p.Q, p.Q_ilma, p.Q_p, p.SHR, p.dp_p, p.dp_ilma, p.qv_ilma, p.Ilma_o->T,
              p.Notes.Contains(NoteHTBalance) ? "balance" : "-");
}

// Every candidate of a series rated by rate, which returns the rated process.
void Digest(const std::string& what, int32_t series, bool twoPhase, TAineKoodi refrigerant,
            const std::function<std::unique_ptr<TLSProsessi>(const TCandidate&)>& rate) {
  // The four nested loops go from block to circuiting to fan row to fin variant. Each First call
  // restarts its level under the record now current above it, so the order of nesting must stay as
  // it is.
  auto walk = [&](TOrbisDB2& db) {
    int64_t n = 0;
    for (bool lo = db.FirstLO(); lo; lo = db.NextLO()) {
      for (bool pu = db.FirstPU(); pu; pu = db.NextPU()) {
        for (bool iv = db.FirstIV(); iv; iv = db.NextIV()) {
          // Two-phase series keep their fin variants in the P2 records, the others in P1; the same
          // flag tells CandidateOfRecords which to read.
          for (bool c = twoPhase ? db.FirstP2() : db.FirstP1(); c; c = twoPhase ? db.NextP2() : db.NextP1()) {
            // Counted before the rating, so a candidate that fails still uses up its number and
            // those after it keep theirs.
            ++n;
            try {
              // The candidate is taken from the records the reader now stands on. The process
              // belongs to p and is freed after printing, before the next candidate.
              std::unique_ptr<TLSProsessi> p = rate(bench::CandidateOfRecords(db, twoPhase));
              Print(what, n, *p);
            } catch (const EKDGeneralError& e) {
              // An error of the program is printed by number, any other exception by its text
              // below. Either way the walk goes on with the next candidate.
              std::printf("%s %lld error %d\n", what.c_str(), static_cast<long long>(n), e.ErrNum);
            } catch (const std::exception& e) {
              std::printf("%s %lld exception %s\n", what.c_str(), static_cast<long long>(n), e.what());
            }
          }
        }
      }
    }
  };
  // The refrigerant is used only in this branch; for one-phase series the value passed in is
  // ignored.
  if (twoPhase) {
    T2fOrbisDB2 two;
    // A series that does not open leaves a line in the digest and the run continues, so the
    // difference shows up in the comparison.
    if (two.Open(series, refrigerant) != 0) std::printf("%s: series %d not opened\n", what.c_str(), series);
    else walk(two.Reader());
  } else {
    TOrbisDB2 db;
    if (db.Load(series, 2) != 0) std::printf("%s: series %d not read\n", what.c_str(), series);
    else walk(db);
  }
}

// Every alternative of each whole selection, its values in hex.
void DigestSelections() {
  for (const bench::TSelectionKind& kind : bench::SelectionKinds()) {
    bench::TSelectionRun run = bench::RunSelection(kind);
    // The error text, if there is one, ends this heading line. The alternatives in the list are
    // printed after it in either case.
    std::printf("selection %s tried %lld listed %d%s%s\n", kind.Name, static_cast<long long>(run.Tried),
                run.List->Count(), run.Error.empty() ? "" : " error ", run.Error.c_str());
    for (int32_t i = 0; i < run.List->Count(); ++i) {
      TValintaRec r;
      run.List->Get(i, r);
      // Format and arguments pair up by position, so a new field has to go into both at the same
      // place. It also changes every line, so digests compare only between builds that share this
      // format. The casts give %a the double it expects.
      std::printf("%s %d %s|%s|%s block %d fin %d fan %d speed %d Ptot %a Peff %a SHR %a T2i %a RH2i %a T2p %a "
                  "qm %a qV %a w %a Re %a dp %a Lpa %a Lwa %a price %a qVfan %a Pfan %a rpm %d Pnim %a LCC %d "
                  "sub %d %a notes",
                  kind.Name, i, r.TyyppiStr.Str().c_str(), r.LohkoStr.Str().c_str(), r.PutkMerk.Str().c_str(),
                  r.DBLohkoNdx, r.DBLJako, r.DBPuhID, r.DBRpmNdx, r.Ptot, r.Peff, r.SHR_i, r.T2_i, r.RH2_i, r.T2_p,
                  r.Qm_p, r.QV_p, r.W_p, r.Re_p, r.Dp_p, r.Lp_a, r.Lw_a, r.Hinta, r.PuhTP_qV_tot,
                  static_cast<double>(r.PuhTP_P_otto), r.PuhTP_RPM, r.P_nim, r.LCC.TotalCost, r.Alijaahdytys ? 1 : 0,
                  static_cast<double>(r.P_sub));
      // The list of notes may be null; the line then ends after the word notes.
      if (r.Virheet)
        for (int32_t n = 0; n < r.Virheet->Count(); ++n) std::printf(" %d", r.Virheet->GetItem(n));
      // Ends the line begun above, so that an alternative and its notes stay together on one line.
      std::printf("\n");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is not a number becomes 0 in atoll and so falls into the usage message with exit
  // code 2.
  const int64_t scale = argc > 1 ? std::atoll(argv[1]) : 1;
  if (scale != 1 && scale != 20 && scale != 200) {
    std::fprintf(stderr, "usage: rating_digest [1|20|200]\n");
    return 2;
  }
  SetProductDBFolder(bench::CatalogueDir(scale));
  // The duty is set before Laske, which calculates from it. No start capacity is given, so a
  // rating does not lean on the result of the candidate before.
  Digest("dry", 22, false, AineIlma, [](const TCandidate& c) -> std::unique_ptr<TLSProsessi> {
    auto p = bench::ProcessOf<TIlmanLammitys1f>(c, bench::kGlycol35);
    bench::DryCoolerDuty(*p, c);
    p->Laske(kNoStartCapacity, TVolumeFlow{c.AirFlow});
    return p;
  });
  Digest("wet", 14, false, AineIlma, [](const TCandidate& c) -> std::unique_ptr<TLSProsessi> {
    auto p = bench::ProcessOf<TIlmanJaahdytys1f>(c, bench::kGlycol35);
    bench::AirCoolerDuty(*p, c);
    p->Laske(kNoStartCapacity, TVolumeFlow{c.AirFlow});
    return p;
  });
  // Walks the same series as "wet", so line n of both kinds is the same candidate. The air is at
  // 283.15 - 273.15 = 10 °C, the tubes at -2 and 2 °C.
  Digest("constant", 14, false, AineIlma, [](const TCandidate& c) -> std::unique_ptr<TLSProsessi> {
    auto p = bench::ProcessOf<TLSProsessiVakioAlfaS>(c, bench::kGlycol35);
    p->SetIlma_i_RH(TKelvin{283.15}, TRelHumidity{80});
    p->SetTubeTemperatures(TKelvin{271.15}, TKelvin{275.15});
    p->Laske(kNoStartCapacity, TVolumeFlow{c.AirFlow});
    return p;
  });
  // Unlike the other kinds, this one passes no air flow of the candidate to Laske.
  Digest("freeconv", 59, false, AineIlma, [](const TCandidate& c) -> std::unique_ptr<TLSProsessi> {
    auto p = bench::FreeConvectionOf(c, bench::LiquidRecord(AineEtyleeniGlykoli, 30));
    bench::FreeConvectionDuty(*p);
    p->Laske(kNoStartCapacity, kNoStartFlow);
    return p;
  });
  // The refrigerant stands twice, once to open the series and once to build the process; the two
  // have to agree.
  Digest("dx", 9, true, AineR404A, [](const TCandidate& c) -> std::unique_ptr<TLSProsessi> {
    auto p = bench::ProcessOf<TSuorahoyrystys>(c, bench::Refrigerant(AineR404A));
    bench::DirectExpansionDuty(*p);
    p->Laske(kNoStartCapacity, TVolumeFlow{c.AirFlow});
    return p;
  });
  Digest("flooded", 54, true, AineR717, [](const TCandidate& c) -> std::unique_ptr<TLSProsessi> {
    auto p = bench::ProcessOf<TMarkahoyrystys>(c, bench::Refrigerant(AineR717));
    bench::FloodedDuty(*p);
    p->Laske(kNoStartCapacity, TVolumeFlow{c.AirFlow});
    return p;
  });
  Digest("condenser", 18, true, AineR134a, [](const TCandidate& c) -> std::unique_ptr<TLSProsessi> {
    auto p = bench::ProcessOf<TLauhdutus>(c, bench::Refrigerant(AineR134a));
    bench::CondenserDuty(*p);
    p->Laske(kNoStartCapacity, TVolumeFlow{c.AirFlow});
    return p;
  });
  // Rates the candidates of "condenser" again with the other process, so equal numbers in the two
  // blocks can be set side by side.
  Digest("subcooling", 18, true, AineR134a, [](const TCandidate& c) -> std::unique_ptr<TLSProsessi> {
    auto p = bench::ProcessOf<TLauhdutus_alij>(c, bench::Refrigerant(AineR134a));
    bench::CondenserWithSubcoolingDuty(*p);
    p->Laske(kNoStartCapacity, TVolumeFlow{c.AirFlow});
    return p;
  });
  DigestSelections();
  return 0;
}
