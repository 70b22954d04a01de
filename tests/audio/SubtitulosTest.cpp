// Numbered subtitles: texts per language, labels, display times and the
// clearing timers that are never cancelled.
#include <gtest/gtest.h>

#include "antagonist/GhostWorld.h"
#include "audio/Subtitulos.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextWidths.h"
#include "shell/MasterWorld.h"

namespace {

using gametest::MasterWorld;

// Checks which text each subtitle number writes, to which label, for how long, and what clears it.
// The two tables hold the expected lines; the first tests walk them in both languages, and the
// later ones show a few lines and step simulated time past the moments at which they should
// vanish. What ties the calls together is `segundos`: a line with its own display time sets it,
// while a counter or an unknown number leaves it and starts a timer with the old value. Since a
// timer clears the line whoever wrote it, the expected moments follow from the order and spacing
// of the calls.
struct Line {
    int number;
    const char* label;
    int seconds;
    const char* text;
};

// Every text line, English then Spanish, exactly as the game shows it.
const Line kEnglish[] = {
    {0, "TextJuego", 3, "Has derrotado a Mireva, ella ya no te perseguira... por ahora."},
    {1, "Fin", 5, "END"},
    {2, "Fin", 5, "YOU ARE DEAD"},
    {3, "Sub", 3, "Ok, let's turn on the lights first."},
    {4, "Sub", 3, "Okay. Now let's find the VHS tapes."},
    {5, "Sub", 7,
     "Mireva has already appeared it's time to look for the talismans and use them as land mines before she finds "
     "them."},
    {6, "Sub", 5, "Finally she is dead. I am free from this nightmare. I can go back home."},
    {8, "Sub", 5, "[Press the F key to use a talisman as bomb on the floor.]"},
    {10, "Sub", 6,
     "Mireva: Do you think you have defeated me? Hahahaha ... You like video games, right? I prepared something for "
     "you."},
    {11, "Sub", 6, "Mireva: Get all the hearts and I'll let you free but be careful, I'm patrolling the place."},
    {12, "Sub", 6, "Mireva: HAHAHAHAHA All right, you beat me in my own damn game... I'll leave you alone ... for now."},
    {13, "Sub", 4, "Finally, I'm free."},
    {14, "Sub", 4, "Doors unlocked."},
};
// Holds the same numbers as kEnglish; 7 and 9 are in neither, being counters without a fixed text.
// Number 0 reads the same in both languages, and number 1 stays 6 s here against 5 s in English.
const Line kSpanish[] = {
    {0, "TextJuego", 3, "Has derrotado a Mireva, ella ya no te perseguira... por ahora."},
    {1, "Fin", 6, "FIN"},
    {2, "Fin", 5, "Haz Muerto"},
    {3, "Sub", 3, "Ok, encendamos las luces primero."},
    {4, "Sub", 3, "Ahora busquemos las cintas de VHS."},
    {5, "Sub", 7,
     "Mireva ya apareció, es hora de buscar los talismanes y usarlos como minas antes que ella los encuentre."},
    {6, "Sub", 5, "Finalmente ha muerto. Soy libre de esta pesadilla. Ya puedo volver a casa."},
    {8, "Sub", 5, "[Presiona la tecla F para usar un talisman como mina en el piso.]"},
    {10, "Sub", 6,
     "Mireva: Crees que me has Derrotado? Hahahaha\u2026 Te gustan los videojuegos \u00bfcierto? Tengo preparado algo "
     "para ti."},
    {11, "Sub", 6,
     "Mireva: Consigue todos los corazones y te dejare libre pero cuidado, estaré patrullando el lugar."},
    {12, "Sub", 6, "Mireva: HAHAHAHAHA Ok, me ganaste en mi propio juego... te dejaré en paz... por ahora"},
    {13, "Sub", 4, "Por fin, soy libre."},
    {14, "Sub", 4, "Las puertas se desbloqueron."},
};

TEST(Subtitulos, EveryLineInBothLanguagesGoesToItsLabelWithItsDisplayTime) {
    // 0 is English; 1 and 7 both give Spanish, so a value other than 0 need not be a known
    // language.
    for (int idioma : {0, 1, 7}) {
        MasterWorld w;
        auto& subs = w.Get<mireva::Subtitulos>("MasterOBJ");
        subs.SetIdioma(idioma);
        // The spans give both branches one type, whatever the length of each table.
        for (const Line& line : idioma == 0 ? std::span<const Line>(kEnglish) : std::span<const Line>(kSpanish)) {
            SCOPED_TRACE("idioma " + std::to_string(idioma) + ", number " + std::to_string(line.number));
            // No frame runs between the lines, so no timer can clear a label before it is read.
            subs.ImprimirSubTitulo(line.number);
            EXPECT_EQ(w.Label(line.label), line.text);
            EXPECT_EQ(subs.segundos, line.seconds);
            EXPECT_EQ(w.Count("subtitle_shown", {{"number", line.number}, {"text", line.text}}), 1u);
        }
        EXPECT_EQ(w.Faults(), 0u);
    }
}

// Every line in both languages and every count was laid out with the scene:
// showing them measures nothing.
TEST(Subtitulos, LinesAndCountsAreMeasuredBeforeTheyShow) {
    MasterWorld w;
    auto& subs = w.Get<mireva::Subtitulos>("MasterOBJ");
    const engine::TextWidths& widths = engine::TextWidths::Of(w.E());
    // Taken once the scene is built and before the first line shows, so a later rise means that
    // showing a text had to measure it.
    const uint64_t measured = widths.Measured();
    for (int idioma : {0, 1}) {
        subs.SetIdioma(idioma);
        for (const Line& line : idioma == 0 ? std::span<const Line>(kEnglish) : std::span<const Line>(kSpanish)) {
            subs.ImprimirSubTitulo(line.number);
            // The frame gives the label its chance to be laid out; a check without it could pass
            // before any measuring was due.
            w.Frames(1);
            EXPECT_EQ(widths.Measured(), measured) << "idioma " << idioma << ", number " << line.number;
        }
    }
    for (int count = 0; count <= 54; ++count) {
        // The counts are written straight to the two counter labels, without the subtitles
        // component or an inventory.
        for (const char* counter : {"Num1", "Cnum1"}) w.Get<engine::Text>(counter).SetText(std::to_string(count));
        w.Frames(1);
    }
    EXPECT_EQ(widths.Measured(), measured) << "the counts";
}

TEST(Subtitulos, EarliestTimerClearsWhateverLineShows) {
    MasterWorld w;
    auto& subs = w.Get<mireva::Subtitulos>("MasterOBJ");
    subs.ImprimirSubTitulo(3);
    w.Seconds(2.0);
    subs.ImprimirSubTitulo(4);
    // Number 3 was shown at 0 s and ends at 3 s, number 4 at 2 s and ends at 5 s. The checks fall
    // at 2.95 s, 3.05 s and 5.05 s.
    w.Seconds(0.95);
    EXPECT_EQ(w.Label("Sub"), "Okay. Now let's find the VHS tapes.");
    w.Seconds(0.1);
    EXPECT_EQ(w.Label("Sub"), "") << "the timer of number 3 clears number 4 at 3 s";
    EXPECT_EQ(w.Count("subtitle_cleared", {{"label", "subtitulo"}}), 1u);
    w.Seconds(2.0);
    EXPECT_EQ(w.Count("subtitle_cleared", {{"label", "subtitulo"}}), 2u) << "the second timer still runs at 5 s";
    // The flag is down once the last timer has run.
    EXPECT_FALSE(subs.subACT);
}

TEST(Subtitulos, NumberTenIsFollowedByElevenSevenSecondsLater) {
    MasterWorld w;
    w.Get<mireva::Subtitulos>("MasterOBJ").ImprimirSubTitulo(10);
    w.Seconds(6.05);
    EXPECT_EQ(w.Label("Sub"), "") << "shown for 6 s";
    // 6.05 + 0.95 = 7 s, the moment number 11 follows. Its own 6 s end at 13 s, which the last
    // step passes by 0.05 s.
    w.Seconds(0.95);
    // rfind with position 0 matches only at the start of the text, so this is a prefix test.
    EXPECT_EQ(w.Label("Sub").rfind("Mireva: Get all the hearts", 0), 0u) << "empty for 1 s, then 11";
    EXPECT_EQ(w.Count("log", {{"text", "lamaps"}}), 1u);
    w.Seconds(6.05);
    EXPECT_EQ(w.Label("Sub"), "");
}

// A counter keeps `segundos` and starts its own timer: it can clear a later line early.
TEST(Subtitulos, ACounterStartsAClearingTimerOfTheLastDisplayTime) {
    for (int counter : {7, 9}) {
        test::GhostWorld w;  // its game master object has an inventory
        auto& subs = *w.Obj("MasterOBJ").GetComponent<mireva::Subtitulos>();
        auto line = [&] { return w.Obj("Subtitulo").GetComponent<engine::Text>()->GetText(); };
        subs.ImprimirSubTitulo(3);  // 3 s: cleared at 3 s
        w.w.Seconds(2.0);
        subs.ImprimirSubTitulo(counter);  // keeps 3: a timer ending at 5 s
        // A counter has no display time of its own, so the 3 s of the line before it stay.
        EXPECT_EQ(subs.segundos, 3);
        w.w.Seconds(2.0);
        subs.ImprimirSubTitulo(4);  // 3 s: its own timer ends at 7 s
        // Now at 4.95 s. The timer of number 3 already ran out at 3 s, before number 4 was shown,
        // so only the counter's, ending at 2 + 3 = 5 s, can clear number 4 ahead of its own end at
        // 7 s.
        w.w.Seconds(0.95);
        EXPECT_EQ(line(), "Okay. Now let's find the VHS tapes.") << counter;
        w.w.Seconds(0.1);
        EXPECT_EQ(line(), "") << "the timer of counter " << counter << " clears number 4 at 5 s";
        EXPECT_EQ(w.Faults(), 0u);
    }
}

TEST(Subtitulos, EndTitlesStayWhileTheLineIsCleared) {
    MasterWorld w;
    auto& subs = w.Get<mireva::Subtitulos>("MasterOBJ");
    subs.ImprimirSubTitulo(12);
    subs.ImprimirSubTitulo(1);
    // Past both display times, 6 s for number 12 and 5 s for the end title: the clearing empties
    // the subtitle label and leaves "Fin" alone.
    w.Seconds(7.0);
    EXPECT_EQ(w.Label("Fin"), "END");
    EXPECT_EQ(w.Label("Sub"), "");
}

TEST(Subtitulos, BlockedLinesStayUntilAnExplicitClearing) {
    MasterWorld w;
    auto& subs = w.Get<mireva::Subtitulos>("MasterOBJ");
    // Set before the line is shown; number 13 would otherwise be gone after its 4 s.
    subs.subBlock = true;
    subs.ImprimirSubTitulo(13);
    w.Seconds(10.0);
    EXPECT_EQ(w.Label("Sub"), "Finally, I'm free.");
    // The explicit clearing works although subBlock is still set, and shows a frame later.
    subs.MandarSubBorrar(0);
    w.Frames(1);
    EXPECT_EQ(w.Label("Sub"), "");
}

TEST(Subtitulos, NumbersOutsideTheTableWriteNothingButStartATimer) {
    // 15 is the first number past the last line, 14; 99 lies far beyond the table and -1 before
    // it.
    for (int number : {15, 99, -1}) {
        MasterWorld w;
        auto& subs = w.Get<mireva::Subtitulos>("MasterOBJ");
        subs.ImprimirSubTitulo(6);  // segundos = 5: a timer ending at 5 s
        w.Seconds(1.0);
        subs.ImprimirSubTitulo(3);  // segundos = 3: a timer ending at 4 s
        w.Seconds(2.0);
        subs.ImprimirSubTitulo(number);  // keeps 3: a timer ending at 6 s
        EXPECT_EQ(subs.segundos, 3);
        EXPECT_EQ(w.Count("subtitle_shown", {{"number", number}}), 0u);
        // Now at 5.05 s: the timers ending at 4 s and 5 s have run, the one of the unknown number
        // has not.
        w.Seconds(2.05);
        EXPECT_EQ(w.Count("subtitle_cleared"), 2u) << "number " << number;
        w.Seconds(1.0);
        // At 6.05 s the third clearing can only come from the unknown number's timer, started at 3
        // s with the 3 s it found in `segundos`.
        EXPECT_EQ(w.Count("subtitle_cleared"), 3u) << "number " << number;
        EXPECT_EQ(w.Faults(), 0u);
    }
}

TEST(Subtitulos, BorrarSubsResetsTheCountersAndTheLine) {
    MasterWorld w;
    auto& subs = w.Get<mireva::Subtitulos>("MasterOBJ");
    subs.ImprimirSubTitulo(4);
    // Takes effect within the call, with no frame needed. The line becomes empty, but the counters
    // go to "0".
    subs.BorrarSubs();
    EXPECT_EQ(w.Label("Sub"), "");
    EXPECT_EQ(w.Label("Num1"), "0");
    EXPECT_EQ(w.Label("Cnum1"), "0");
}

TEST(Subtitulos, CountersWithoutAnInventoryAreAContentFault) {
    MasterWorld w;
    auto& subs = w.Get<mireva::Subtitulos>("MasterOBJ");
    // The game master object of this world has no inventory to count from, unlike the one in
    // GhostWorld. Each counter number gives one fault, and the label keeps its empty text instead
    // of showing a made-up 0.
    for (int number : {7, 9}) subs.ImprimirSubTitulo(number);
    w.Frames(1);
    EXPECT_EQ(w.Faults(), 2u);
    EXPECT_EQ(w.Label("Num1"), "");
}

TEST(Subtitulos, ActivarPlayerSwitchesTheBodyOnThroughTheObjectNamedFPSPlayer) {
    // The extra object must bear the name FPSPlayer, as the switch goes through it; its Player
    // field names the body to turn on.
    MasterWorld w(R"({"name": "FPSPlayer", "components": [{"type": "FPSPlayer", "Player": "Player"}]})");
    w.Play();
    w.Get<mireva::Subtitulos>("MasterOBJ").ActivarPlayerOp(1);
    // Just past the 1 s passed to the call; the body must have been switched on exactly once by
    // then.
    w.Seconds(1.05);
    EXPECT_EQ(w.Count("player_body", {{"on", true}}), 1u);
}

}  // namespace
