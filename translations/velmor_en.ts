<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pl_PL">
<context>
    <name>velmor</name>
    <message>
        <source>Mów na głos</source>
        <translation>Speak aloud</translation>
    </message>
    <message>
        <source>Bez przekleństw</source>
        <translation>No swearing</translation>
    </message>
    <message>
        <source>Co wiem</source>
        <translation>What I know</translation>
    </message>
    <message>
        <source>Pomoc</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>O programie</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Nie można użyć pliku postaci %1: szukana jest sama nazwa pliku, bez katalogu</source>
        <translation>Cannot use the character file %1: only a file name, without a folder, is looked up</translation>
    </message>
    <message>
        <source>Nie można znaleźć pliku postaci %1; szukano: %2</source>
        <translation>Cannot find the character file %1; looked for %2</translation>
    </message>
    <message>
        <source>Plik postaci %1 jest uszkodzony albo nie jest plikiem postaci</source>
        <translation>The character file %1 is damaged or not a character file</translation>
    </message>
    <message>
        <source>Plik postaci %1 rysuje się zbyt długo</source>
        <translation>The character file %1 takes too long to draw</translation>
    </message>
    <message>
        <source>Stan</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>O programie Velmor</source>
        <translation>About Velmor</translation>
    </message>
    <message>
        <source>Velmor %1
Rozmowny czarodziej na pulpicie: okno rozmowy i animowana postać obok.

Licencja: GNU GPL w wersji 3 lub późniejszej (GPL-3.0-or-later). Program jest dostarczany bez żadnej gwarancji.
Strona projektu: https://github.com/velmor/velmor

Obrażany, Velmor odpowiada przekleństwami i wyzwiskami. „Bez przekleństw” w menu postaci (Shift+F10) sprawia, że odpowiada łagodnie.</source>
        <translation>Velmor %1
A talkative wizard on the desktop: a chat window with an animated character beside it.

Licence: GNU GPL version 3 or later (GPL-3.0-or-later). The program comes with no warranty.
Project home: https://github.com/velmor/velmor

When insulted, Velmor answers with curse words and slurs. &quot;No swearing&quot; in the character&apos;s menu (Shift+F10) makes it answer mildly.</translation>
    </message>
    <message>
        <source>Pomoc programu Velmor</source>
        <translation>Velmor help</translation>
    </message>
    <message>
        <source>Pisz w dolnym wierszu i naciśnij Enter: Velmor odpowiada w oknie rozmowy, a postać mówi to w dymku.

Enter	wysyła zdanie
F1	ta pomoc
F2	Co wiem: czego Velmor się nauczył
Shift+F10	menu postaci (także klawisz menu albo prawy przycisk myszy na tle okna)
Ctrl+Q	zamyka okno, zapisując wiedzę

Kliknięcie postaci: postać reaguje. Przeciągnięcie: przenosi ją. Przytrzymany przycisk myszy na postaci: menu postaci (głos, „Bez przekleństw”, Co wiem).
„Ucz sie z programu”: zaznaczone, przy zamknięciu zapisuje to, czego się nauczył.
„Losowe pytania”: Velmor czasem sam o coś pyta.

Więcej: man velmor.</source>
        <translation>Type in the bottom line and press Enter: Velmor answers in the chat window, and the character says it in a balloon.

Enter	sends the line
F1	this help
F2	What I know: what Velmor has learned
Shift+F10	the character&apos;s menu (also the Menu key or the right mouse button on the bare window)
Ctrl+Q	closes the window, saving the knowledge

Clicking the character: it reacts. Dragging it: moves it. Holding a mouse button on it: the character&apos;s menu (voice, &quot;No swearing&quot;, What I know).
&quot;Ucz sie z programu&quot; (learn from the program): checked, what was learned is saved at the close.
&quot;Losowe pytania&quot; (random questions): Velmor now and then asks something itself.

More: man velmor.</translation>
    </message>
    <message>
        <source>Obrażany, Velmor potrafi odpowiadać przekleństwami i wyzwiskami. Czy może przeklinać? (Zmienisz to w menu postaci: Shift+F10, „Bez przekleństw”.)</source>
        <translation>When insulted, Velmor can answer with curse words and slurs. May it swear? (You can change this in the character&apos;s menu: Shift+F10, &quot;No swearing&quot;.)</translation>
    </message>
    <message>
        <source>Może przeklinać</source>
        <translation>May swear</translation>
    </message>
    <message>
        <source>Nie udało się zapisać wiedzy (błąd pokazał się przed chwilą). Zamknąć bez zapisu, tracąc to, czego się nauczył od ostatniego zapisu?</source>
        <translation>The knowledge could not be saved (the error was shown a moment ago). Close without saving, losing what was learned since the last save?</translation>
    </message>
    <message>
        <source>Zamknij bez zapisu</source>
        <translation>Close without saving</translation>
    </message>
    <message>
        <source>Spróbuj zapisać jeszcze raz</source>
        <translation>Try saving again</translation>
    </message>
    <message>
        <source>Rozmowa</source>
        <translation>Conversation</translation>
    </message>
    <message>
        <source>Zapis rozmowy z Velmorem, najnowsze zdanie na dole</source>
        <translation>The conversation with Velmor, the newest line at the bottom</translation>
    </message>
    <message>
        <source>Twoje zdanie</source>
        <translation>Your line</translation>
    </message>
    <message>
        <source>Napisz zdanie i naciśnij Enter, by je wysłać</source>
        <translation>Type a line and press Enter to send it</translation>
    </message>
    <message>
        <source>Wyślij</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Wysyła zdanie z wiersza do pisania</source>
        <translation>Sends the line from the input line</translation>
    </message>
    <message>
        <source>Ucz się z programu</source>
        <translation>Learn from the program</translation>
    </message>
    <message>
        <source>Zaznaczone: przy zamknięciu zapisuje to, czego się nauczył</source>
        <translation>Checked: what was learned is saved at the close</translation>
    </message>
    <message>
        <source>Postać</source>
        <translation>Character</translation>
    </message>
    <message>
        <source>Wybór postaci, która stoi obok okna</source>
        <translation>Chooses the character that stands beside the window</translation>
    </message>
    <message>
        <source>Łańcuch słów</source>
        <translation>Word chain</translation>
    </message>
    <message>
        <source>Zaznaczone: Velmor idzie łańcuchem słów od zdania do zdania</source>
        <translation>Checked: Velmor steps along its word chain from line to line</translation>
    </message>
    <message>
        <source>Losowe pytania</source>
        <translation>Random questions</translation>
    </message>
    <message>
        <source>Zaznaczone: Velmor czasem sam zadaje pytania</source>
        <translation>Checked: Velmor now and then asks questions of its own</translation>
    </message>
    <message>
        <source>Obrazek</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Ozdobny obrazek obok rozmowy</source>
        <translation>A decorative picture beside the conversation</translation>
    </message>
    <message>
        <source>Mów na głos (brak pakietu libespeak-ng1)</source>
        <translation>Speak aloud (the package libespeak-ng1 is missing)</translation>
    </message>
    <message>
        <source>odzyskano zmiany z ostatniej sesji: %1</source>
        <translation>recovered %1 changes of the last session</translation>
    </message>
    <message>
        <source>nie można odczytać velmor.journal: zostaje nietknięty, a to, czego się nauczy, trafi do plików dopiero przy zamknięciu</source>
        <translation>velmor.journal cannot be read: it is left alone, and what is learned is saved only at the close</translation>
    </message>
    <message>
        <source>nie można pisać velmor.journal (%1): to, czego się nauczy, trafi do plików dopiero przy zamknięciu</source>
        <translation>velmor.journal cannot be written (%1): what is learned is saved only at the close</translation>
    </message>
    <message>
        <source>nie można pisać velmor.journal (%1): to, czego się odtąd nauczy, trafi do plików dopiero przy zamknięciu</source>
        <translation>velmor.journal cannot be written (%1): what is learned from now on is saved only at the close</translation>
    </message>
    <message>
        <source>nie udało się odtworzyć ostatniej sesji: %1 velmor.journal zostaje, a to, co zawiera, trafi do plików przy zamknięciu</source>
        <translation>the last session could not be recovered: %1 velmor.journal is kept, and what it holds is saved at the close</translation>
    </message>
    <message>
        <source>nie zastosowano velmor.journal (%1) i nie można go odłożyć: zostaje bez zmian</source>
        <translation>velmor.journal was not applied (%1) and cannot be moved aside: it is left as it is</translation>
    </message>
    <message>
        <source>nie zastosowano velmor.journal (%1); zachowano go jako %2</source>
        <translation>velmor.journal was not applied (%1); it is kept as %2</translation>
    </message>
    <message>
        <source>Szukaj w tym, czego się nauczyłem</source>
        <translation>Search what I have learned</translation>
    </message>
    <message>
        <source>klucz albo odpowiedź, z polskimi literami lub bez</source>
        <translation>a key or a reply, with or without Polish letters</translation>
    </message>
    <message>
        <source>Czego się nauczyłem, najnowsze najpierw</source>
        <translation>What I have learned, newest first</translation>
    </message>
    <message>
        <source>Czego się nauczyłem (najnowsze najpierw)</source>
        <translation>What I have learned (newest first)</translation>
    </message>
    <message>
        <source>Wybrana odpowiedź, do poprawienia</source>
        <translation>The chosen reply, to correct</translation>
    </message>
    <message>
        <source>Uwagi</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Wynik ostatniej zmiany</source>
        <translation>The outcome of the last change</translation>
    </message>
    <message>
        <source>Nie znalazłem słownika z instalacji, więc widać tu tylko to, czego nauczyłem się od uruchomienia.</source>
        <translation>I found no installed dictionary, so only what I have learned since the start shows here.</translation>
    </message>
    <message>
        <source>„Ucz sie z programu” jest wyłączone: przy zamknięciu nic z tego, także zmiany tutaj, nie zostanie zapisane.</source>
        <translation>&quot;Ucz sie z programu&quot; is off: at the close nothing of this, changes made here included, is saved.</translation>
    </message>
    <message>
        <source>   (wpis z instalacji; wyuczone tylko odpowiedzi)</source>
        <translation>   (an installed entry; only the replies are learned)</translation>
    </message>
    <message>
        <source>To wpis z instalacji: usunąć można tylko wyuczone odpowiedzi.</source>
        <translation>This entry came with the installation: only the learned replies can be removed.</translation>
    </message>
    <message>
        <source>Chwileczkę, właśnie odpowiadam: spróbuj za moment.</source>
        <translation>Just a moment, I am answering: try again shortly.</translation>
    </message>
    <message>
        <source>Tego już nie ma.</source>
        <translation>That is gone already.</translation>
    </message>
    <message>
        <source>To wpis z instalacji: tego nie zapominam.</source>
        <translation>That came with the installation: I do not forget it.</translation>
    </message>
    <message>
        <source>Poprawiona odpowiedź nie może być pusta; żeby ją usunąć, wybierz „Usuń odpowiedź”.</source>
        <translation>A corrected reply cannot be empty; to remove it, choose &quot;Remove reply&quot;.</translation>
    </message>
    <message>
        <source>Średnik podzieliłby odpowiedź na dwie: napisz ją bez niego.</source>
        <translation>A semicolon would split the reply in two: write it without one.</translation>
    </message>
    <message>
        <source>Nie ma nic do cofnięcia.</source>
        <translation>There is nothing to undo.</translation>
    </message>
    <message>
        <source>Tego tekstu nie da się zapisać.</source>
        <translation>This text cannot be saved.</translation>
    </message>
    <message>
        <source>Znaku „%1” nie da się zapisać w słowniku (nie ma go w Windows-1250).</source>
        <translation>The character &quot;%1&quot; cannot be saved in the dictionary (Windows-1250 has no such character).</translation>
    </message>
    <message>
        <source>&amp;Popraw</source>
        <translation>&amp;Correct</translation>
    </message>
    <message>
        <source>Popraw wybraną odpowiedź</source>
        <translation>Correct the chosen reply</translation>
    </message>
    <message>
        <source>&amp;Usuń odpowiedź</source>
        <translation>&amp;Remove reply</translation>
    </message>
    <message>
        <source>Usuń wybraną odpowiedź</source>
        <translation>Remove the chosen reply</translation>
    </message>
    <message>
        <source>Usuń cały &amp;wpis</source>
        <translation>Remove the whole &amp;entry</translation>
    </message>
    <message>
        <source>Usuń cały wybrany wpis</source>
        <translation>Remove the whole chosen entry</translation>
    </message>
    <message>
        <source>&amp;Cofnij</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Cofnij ostatnią zmianę</source>
        <translation>Undo the last change</translation>
    </message>
    <message>
        <source>&amp;Zamknij</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>Zamknij okno</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Szukaj:</source>
        <translation>&amp;Search:</translation>
    </message>
    <message>
        <source>&amp;Odpowiedź:</source>
        <translation>Re&amp;ply:</translation>
    </message>
    <message>
        <source>Wiadomości dziennika: co odzyskano albo czego nie da się zapisać</source>
        <translation>Notices of the journal: what was recovered or what cannot be written</translation>
    </message>
    <message>
        <source>Szukano w katalogu %1. Sprawdź, czy są tam pliki dict.ai i generate.ai i czy można je czytać, albo uruchom z --user-data, by rozmawiać na własnej kopii zainstalowanej wiedzy.</source>
        <translation>Looked in %1. Check that dict.ai and generate.ai are there and can be read, or start with --user-data to talk on your own copy of the installed knowledge.</translation>
    </message>
</context>
</TS>
