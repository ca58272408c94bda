<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Halvix</name>
    <message>
        <location filename="../src/core/authorsettings.cpp" line="104"/>
        <source>The author settings have %1 line(s), but the author name and five rules need 6</source>
        <translation>Die Autoreneinstellungen haben %1 Zeile(n), der Autorenname und die fünf Regeln brauchen aber 6</translation>
    </message>
    <message>
        <location filename="../src/core/authorsettings.cpp" line="114"/>
        <source>Line %1 of the author settings, &quot;%2&quot;, is not a rule flag</source>
        <translation>Zeile %1 der Autoreneinstellungen, „%2“, ist kein gültiger Regelwert</translation>
    </message>
    <message>
        <location filename="../src/core/authorsettings.cpp" line="127"/>
        <source>Allow loader, to peek the riddle</source>
        <translation>Loader darf das Rätsel einsehen</translation>
    </message>
    <message>
        <location filename="../src/core/authorsettings.cpp" line="128"/>
        <source>Allow loader, to choose depend clue</source>
        <translation>Loader darf den abhängigen Hinweis wählen</translation>
    </message>
    <message>
        <location filename="../src/core/authorsettings.cpp" line="129"/>
        <source>Allow Fifty-fifty helper</source>
        <translation>Fifty-fifty-Helfer erlauben</translation>
    </message>
    <message>
        <location filename="../src/core/authorsettings.cpp" line="130"/>
        <source>Allow One Letter helper</source>
        <translation>Ein-Buchstaben-Helfer erlauben</translation>
    </message>
    <message>
        <location filename="../src/core/authorsettings.cpp" line="131"/>
        <source>Allow 1 UP helper</source>
        <translation>1-UP-Helfer erlauben</translation>
    </message>
    <message>
        <location filename="../src/core/authorsettings.cpp" line="139"/>
        <source>the author name</source>
        <translation>der Autorenname</translation>
    </message>
    <message>
        <location filename="../src/core/csv.cpp" line="25"/>
        <source>the header: </source>
        <translation>die Kopfzeile: </translation>
    </message>
    <message>
        <location filename="../src/core/csv.cpp" line="26"/>
        <location filename="../src/core/csvriddles.cpp" line="58"/>
        <source>row %1: </source>
        <translation>Datensatz %1: </translation>
    </message>
    <message>
        <location filename="../src/core/csv.cpp" line="32"/>
        <source>the field that starts here is longer than %1 bytes, far more than a document can store in a text</source>
        <translation>das hier beginnende Feld ist länger als %1 Bytes, weit mehr, als ein Dokument in einem Text speichern kann</translation>
    </message>
    <message>
        <location filename="../src/core/csv.cpp" line="74"/>
        <location filename="../src/core/csv.cpp" line="99"/>
        <source>a closing quote must be followed by a comma or a line break</source>
        <translation>auf ein schließendes Anführungszeichen muss ein Komma oder ein Zeilenumbruch folgen</translation>
    </message>
    <message>
        <location filename="../src/core/csv.cpp" line="82"/>
        <source>the quoted field that starts here never ends</source>
        <translation>das hier beginnende Feld in Anführungszeichen endet nie</translation>
    </message>
    <message>
        <location filename="../src/core/csv.cpp" line="107"/>
        <source>a double quote inside a field needs the whole field in double quotes</source>
        <translation>ein Anführungszeichen innerhalb eines Feldes verlangt, dass das ganze Feld in Anführungszeichen steht</translation>
    </message>
    <message>
        <location filename="../src/core/safewrite.cpp" line="24"/>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht angelegt werden. %2</translation>
    </message>
    <message>
        <location filename="../src/core/safewrite.cpp" line="32"/>
        <source>Cannot write file &quot;%1&quot;. %2%3</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden. %2%3</translation>
    </message>
    <message>
        <location filename="../src/core/safewrite.cpp" line="34"/>
        <source>. The previous file is unchanged</source>
        <translation>. Die bisherige Datei ist unverändert</translation>
    </message>
    <message>
        <location filename="../src/core/platformfile.cpp" line="74"/>
        <source>System error %1</source>
        <translation>Systemfehler %1</translation>
    </message>
    <message>
        <location filename="../src/core/safewrite.cpp" line="41"/>
        <source>The program was told to end</source>
        <translation>Das Programm wurde aufgefordert, sich zu beenden</translation>
    </message>
    <message>
        <location filename="../src/core/safewrite.cpp" line="172"/>
        <source>It is a symbolic link to &quot;%1&quot;, a file that does not exist</source>
        <translation>Der Pfad ist eine symbolische Verknüpfung auf „%1“, eine Datei, die es nicht gibt</translation>
    </message>
    <message>
        <location filename="../src/core/safewrite.cpp" line="181"/>
        <source>The file already exists</source>
        <translation>Die Datei existiert bereits</translation>
    </message>
    <message>
        <location filename="../src/core/safewrite.cpp" line="246"/>
        <source>The previous file could not be put back</source>
        <translation>Die bisherige Datei konnte nicht wiederhergestellt werden</translation>
    </message>
    <message>
        <location filename="../src/core/safewrite.cpp" line="249"/>
        <source>; it is kept as &quot;%1&quot;</source>
        <translation>; sie bleibt als „%1“ erhalten</translation>
    </message>
    <message>
        <location filename="../src/core/safewrite.cpp" line="253"/>
        <source>Cannot write file &quot;%1&quot;. %2. %3</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden. %2. %3</translation>
    </message>
    <message>
        <location filename="../src/core/safewrite.cpp" line="292"/>
        <source>It is not a regular file (a named pipe, a device or a socket)</source>
        <translation>Dort liegt keine reguläre Datei (sondern eine benannte Pipe, ein Gerät oder ein Socket)</translation>
    </message>
    <message>
        <location filename="../src/core/safewrite.cpp" line="307"/>
        <source>The file is being used by another program</source>
        <translation>Die Datei wird von einem anderen Programm verwendet</translation>
    </message>
    <message>
        <location filename="../src/core/inputfile.cpp" line="16"/>
        <source>cannot read %1 %2: %3</source>
        <translation>%1 %2 kann nicht gelesen werden: %3</translation>
    </message>
    <message>
        <location filename="../src/core/inputfile.cpp" line="31"/>
        <source>it is neither a regular file nor a pipe (a device, a socket or a folder)</source>
        <translation>sie ist weder eine reguläre Datei noch eine Pipe (sondern ein Gerät, ein Socket oder ein Ordner)</translation>
    </message>
    <message>
        <location filename="../src/core/inputfile.cpp" line="34"/>
        <source>it is not a regular file (a named pipe, a device or a folder)</source>
        <translation>sie ist keine reguläre Datei (sondern eine benannte Pipe, ein Gerät oder ein Ordner)</translation>
    </message>
    <message>
        <location filename="../src/core/inputfile.cpp" line="62"/>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <location filename="../src/core/inputfile.cpp" line="63"/>
        <source>%1 MB</source>
        <translation>%L1 MB</translation>
    </message>
    <message>
        <location filename="../src/core/inputfile.cpp" line="72"/>
        <source>%1 %2 is too large: %3, where at most %4 is read</source>
        <translation>%1 %2 ist zu groß: %3, gelesen werden höchstens %4</translation>
    </message>
    <message>
        <location filename="../src/core/inputfile.cpp" line="83"/>
        <source>%1 %2 is too large: more than %3</source>
        <translation>%1 %2 ist zu groß: mehr als %3</translation>
    </message>
    <message>
        <location filename="../src/core/inputfile.cpp" line="126"/>
        <source>nothing was written into the pipe</source>
        <translation>in die Pipe wurde nichts geschrieben</translation>
    </message>
    <message>
        <location filename="../src/core/inputfile.cpp" line="131"/>
        <source>the first line of %1 %2 is longer than %3 bytes</source>
        <translation>%1 %2: die erste Zeile ist länger als %3 Bytes</translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="15"/>
        <source>the riddle</source>
        <translation>das Rätsel</translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="16"/>
        <source>the clue</source>
        <translation>der Hinweis</translation>
    </message>
    <message>
        <location filename="../src/core/ansitext.cpp" line="160"/>
        <source>&quot;%1&quot; (%2)</source>
        <translation>„%1“ (%2)</translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="99"/>
        <source>Riddle or Clue cannot be empty</source>
        <translation>Rätsel und Hinweis dürfen nicht leer sein</translation>
    </message>
    <message>
        <location filename="../src/core/ansitext.cpp" line="130"/>
        <location filename="../src/core/riddledocument.cpp" line="101"/>
        <source> holds </source>
        <translation> enthält </translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="103"/>
        <source>; a riddle is made of the letters A to Z, a to z and the digits 0 to 9 only</source>
        <translation>; ein Rätsel besteht nur aus den Buchstaben A bis Z, a bis z und den Ziffern 0 bis 9</translation>
    </message>
    <message>
        <location filename="../src/core/ansitext.cpp" line="143"/>
        <source>, which the document&apos;s code page cannot hold</source>
        <translation>, das die Codepage des Dokuments nicht darstellen kann</translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="113"/>
        <source>%1 takes %2 bytes in the document, more than the %3 a text can hold</source>
        <translation>%1 belegt im Dokument %2 Bytes, mehr als die %3, die ein Text fassen kann</translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="176"/>
        <source>The password is longer than %1 characters (it has %2): the password prompt of the open takes no more</source>
        <translation>Das Passwort ist länger als %1 Zeichen (es hat %2): Die Passwortabfrage beim Öffnen nimmt nicht mehr an</translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="183"/>
        <source>A password of %1 characters would leave the document unenciphered: the cipher moves each character as many places as the password has characters, and %1 places bring every character back to itself. Please choose a password of another length</source>
        <translation>Ein Passwort mit %1 Zeichen ließe das Dokument unverschlüsselt: Die Verschlüsselung verschiebt jedes Zeichen um so viele Stellen, wie das Passwort Zeichen hat, und %1 Stellen bringen jedes Zeichen wieder auf sich selbst. Bitte wählen Sie ein Passwort anderer Länge</translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="201"/>
        <source>File %1 holds no records, probably file is corrupted</source>
        <translation>Die Datei %1 enthält keine Datensätze, wahrscheinlich ist sie beschädigt</translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="205"/>
        <source>Password is incorrect</source>
        <translation>Das Passwort ist falsch</translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="208"/>
        <source>File %1 carries no author settings, probably file is corrupted</source>
        <translation>Die Datei %1 enthält keine Autoreneinstellungen, wahrscheinlich ist sie beschädigt</translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="221"/>
        <source>File %1 cannot be opened: its author settings are damaged. %2</source>
        <translation>Die Datei %1 lässt sich nicht öffnen: Ihre Autoreneinstellungen sind beschädigt. %2</translation>
    </message>
    <message>
        <location filename="../src/core/riddledocument.cpp" line="239"/>
        <source>File %1 is too large to open</source>
        <translation>Die Datei %1 ist zu groß zum Öffnen</translation>
    </message>
    <message>
        <location filename="../src/core/jsonriddles.cpp" line="51"/>
        <source>a boolean</source>
        <translation>ein Wahrheitswert</translation>
    </message>
    <message>
        <location filename="../src/core/jsonriddles.cpp" line="53"/>
        <source>a number</source>
        <translation>eine Zahl</translation>
    </message>
    <message>
        <location filename="../src/core/jsonriddles.cpp" line="55"/>
        <source>a string</source>
        <translation>eine Zeichenkette</translation>
    </message>
    <message>
        <location filename="../src/core/jsonriddles.cpp" line="57"/>
        <source>an array</source>
        <translation>ein Array</translation>
    </message>
    <message>
        <location filename="../src/core/jsonriddles.cpp" line="59"/>
        <source>an object</source>
        <translation>ein Objekt</translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="17"/>
        <source>CSV (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="19"/>
        <source>JSON (*.json)</source>
        <translation>JSON-Dateien (*.json)</translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="56"/>
        <source>Riddles (%1)</source>
        <translation>Rätsel (%1)</translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="85"/>
        <source>the document can take only %1 more riddles (at most %2 in all)</source>
        <translation>das Dokument kann nur noch %1 Rätsel aufnehmen (insgesamt höchstens %2)</translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="89"/>
        <source>a document holds at most %1 riddles</source>
        <translation>ein Dokument fasst höchstens %1 Rätsel</translation>
    </message>
    <message>
        <location filename="../src/core/jsonriddles.cpp" line="149"/>
        <source>the document must be an object, not an array</source>
        <translation>das Dokument muss ein Objekt sein, kein Array</translation>
    </message>
    <message>
        <location filename="../src/core/jsonriddles.cpp" line="152"/>
        <source>the key &quot;%1&quot; appears twice in this object</source>
        <translation>der Schlüssel „%1“ kommt in diesem Objekt zweimal vor</translation>
    </message>
    <message>
        <location filename="../src/core/jsonriddles.cpp" line="249"/>
        <source>a control character inside a string must be written as an escape, such as \n</source>
        <translation>ein Steuerzeichen in einer Zeichenkette muss als Escape-Sequenz geschrieben werden, etwa \n</translation>
    </message>
    <message>
        <location filename="../src/core/jsonriddles.cpp" line="477"/>
        <source>must be %1, not %2</source>
        <translation>muss %1 sein, nicht %2</translation>
    </message>
    <message>
        <location filename="../src/core/jsonriddles.cpp" line="575"/>
        <source>unknown key &quot;%1&quot; (known keys: %2)</source>
        <translation>unbekannter Schlüssel „%1“ (bekannte Schlüssel: %2)</translation>
    </message>
    <message>
        <location filename="../src/core/jsonriddles.cpp" line="597"/>
        <source>must hold five booleans, not %1 values</source>
        <translation>muss fünf Wahrheitswerte enthalten, nicht %1 Werte</translation>
    </message>
    <message>
        <location filename="../src/core/jsonriddles.cpp" line="608"/>
        <source>the key &quot;riddles&quot; is missing</source>
        <translation>der Schlüssel „riddles“ fehlt</translation>
    </message>
    <message>
        <location filename="../src/core/jsonriddles.cpp" line="461"/>
        <source>the extra sub-item</source>
        <translation>das zusätzliche Unterelement</translation>
    </message>
    <message>
        <location filename="../src/core/documentformat.cpp" line="64"/>
        <source>riddle</source>
        <translation>Rätsel</translation>
    </message>
    <message>
        <location filename="../src/core/documentformat.cpp" line="67"/>
        <source>clue</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <location filename="../src/core/jsonriddles.cpp" line="526"/>
        <source>must be a whole number from -2147483648 to 2147483647</source>
        <translation>muss eine ganze Zahl von -2147483648 bis 2147483647 sein</translation>
    </message>
    <message>
        <location filename="../src/core/jsonriddles.cpp" line="537"/>
        <source>a riddle holds at most %1 extra sub-items</source>
        <translation>ein Rätsel enthält höchstens %1 zusätzliche Unterelemente</translation>
    </message>
    <message>
        <location filename="../src/core/jsonriddles.cpp" line="469"/>
        <source>the extra sub-item takes %1 bytes in the document, more than the %2 a text can hold</source>
        <translation>das zusätzliche Unterelement belegt im Dokument %1 Bytes, mehr als die %2, die ein Text fassen kann</translation>
    </message>
    <message>
        <location filename="../src/core/csvriddles.cpp" line="30"/>
        <source>the CSV is empty; its first line must be the header riddle,clue</source>
        <translation>die CSV-Datei ist leer; ihre erste Zeile muss die Kopfzeile riddle,clue sein</translation>
    </message>
    <message>
        <location filename="../src/core/csvriddles.cpp" line="40"/>
        <source>the first line must be the header riddle,clue</source>
        <translation>die erste Zeile muss die Kopfzeile riddle,clue sein</translation>
    </message>
    <message>
        <location filename="../src/core/csvriddles.cpp" line="50"/>
        <source>row %1</source>
        <translation>Datensatz %1</translation>
    </message>
    <message>
        <location filename="../src/core/csvriddles.cpp" line="62"/>
        <source>expected 2 fields (riddle,clue), found %1</source>
        <translation>2 Felder (riddle,clue) erwartet, %1 gefunden</translation>
    </message>
    <message>
        <location filename="../src/core/jsonriddles.cpp" line="668"/>
        <source>the text that starts here is longer than %1 bytes, far more than a document can store in a text</source>
        <translation>der hier beginnende Text ist länger als %1 Bytes, weit mehr, als ein Dokument in einem Text speichern kann</translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="24"/>
        <source>%1: riddles are read from a .csv or a .json file</source>
        <translation>%1: Rätsel werden aus einer .csv- oder .json-Datei gelesen</translation>
    </message>
    <message>
        <location filename="../src/core/riddleexchange.cpp" line="102"/>
        <source>the input</source>
        <translation>die Eingabedatei</translation>
    </message>
    <message>
        <location filename="../src/core/authorsettings.cpp" line="146"/>
        <source>the author settings with this name takes %1 bytes in the document, more than the %2 a text can hold</source>
        <translation>mit diesem Namen belegen die Autoreneinstellungen im Dokument %1 Bytes, mehr als die %2, die ein Text fassen kann</translation>
    </message>
    <message>
        <location filename="../src/core/documentformat.cpp" line="77"/>
        <source>The document holds %1 riddles, but a document can hold at most %2</source>
        <translation>Das Dokument enthält %1 Rätsel, ein Dokument kann aber höchstens %2 fassen</translation>
    </message>
    <message>
        <location filename="../src/core/documentformat.cpp" line="42"/>
        <source>The author settings</source>
        <translation>Die Autoreneinstellungen</translation>
    </message>
    <message>
        <location filename="../src/core/documentformat.cpp" line="43"/>
        <source>Riddle %1</source>
        <translation>Rätsel %1</translation>
    </message>
    <message>
        <location filename="../src/core/documentformat.cpp" line="47"/>
        <source>%1 has %2 texts, but an entry can hold at most %3</source>
        <translation>%1: %2 Texte, ein Eintrag kann aber höchstens %3 fassen</translation>
    </message>
    <message>
        <location filename="../src/core/documentformat.cpp" line="56"/>
        <source>%1: the %2 is %3 characters long, but a text can hold at most %4</source>
        <translation>%1: %2 ist %3 Zeichen lang, ein Text kann aber höchstens %4 fassen</translation>
    </message>
    <message>
        <location filename="../src/core/documentformat.cpp" line="63"/>
        <source>signature</source>
        <translation>Signatur</translation>
    </message>
    <message>
        <location filename="../src/core/documentformat.cpp" line="66"/>
        <source>settings text</source>
        <translation>Einstellungstext</translation>
    </message>
    <message>
        <location filename="../src/core/documentformat.cpp" line="170"/>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden. %2</translation>
    </message>
    <message>
        <location filename="../src/core/documentformat.cpp" line="181"/>
        <source>File %1 ends in the middle of a record, probably file is corrupted</source>
        <translation>Die Datei %1 endet mitten in einem Datensatz, wahrscheinlich ist sie beschädigt</translation>
    </message>
    <message>
        <location filename="../src/core/documentformat.cpp" line="241"/>
        <source>File %1 has invalid signature, probably file is corrupted</source>
        <translation>Die Datei %1 hat eine ungültige Signatur, wahrscheinlich ist sie beschädigt</translation>
    </message>
    <message>
        <location filename="../src/core/documentformat.cpp" line="279"/>
        <source>File %1 holds %2 records where its count says %3, probably file is corrupted</source>
        <translation>Die Datei %1 enthält %2 Datensätze, laut ihrer Anzahl aber %3, wahrscheinlich ist sie beschädigt</translation>
    </message>
    <message>
        <location filename="../src/core/documentformat.cpp" line="295"/>
        <source>File %1 goes on after its last record, probably file is corrupted</source>
        <translation>Die Datei %1 geht nach ihrem letzten Datensatz weiter, wahrscheinlich ist sie beschädigt</translation>
    </message>
    <message>
        <location filename="../src/core/documentformat.cpp" line="339"/>
        <source>File %1 is probably not exist or the file is being used</source>
        <translation>Die Datei %1 existiert wahrscheinlich nicht oder wird gerade verwendet</translation>
    </message>
    <message>
        <location filename="../src/core/documentformat.cpp" line="360"/>
        <source>Cannot open file &quot;%1&quot;. The file is being used by another program</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. Sie wird von einem anderen Programm verwendet</translation>
    </message>
    <message>
        <location filename="../src/core/documentformat.cpp" line="365"/>
        <source>Cannot open file &quot;%1&quot;. It is not a regular file (a named pipe, a device or a socket), so it holds no document</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. Sie ist keine reguläre Datei (sondern eine benannte Pipe, ein Gerät oder ein Socket) und enthält daher kein Dokument</translation>
    </message>
    <message>
        <location filename="../src/core/documentformat.cpp" line="347"/>
        <location filename="../src/core/documentformat.cpp" line="372"/>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <location filename="../src/core/documentformat.cpp" line="250"/>
        <source>File %1 is too large to open: %2 MB, where a document Halvix opens has at most %3 MB</source>
        <translation>Die Datei %1 ist zu groß zum Öffnen: %L2 MB, ein Dokument, das Halvix öffnet, hat höchstens %3 MB</translation>
    </message>
    <message>
        <location filename="../src/core/sourcetext.cpp" line="83"/>
        <source>the input is not valid UTF-8</source>
        <translation>die Eingabe ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <location filename="../src/core/ansitext.cpp" line="133"/>
        <source>a line break; it is a single line</source>
        <translation>einen Zeilenumbruch; er muss einzeilig sein</translation>
    </message>
    <message>
        <location filename="../src/core/ansitext.cpp" line="139"/>
        <source>a character</source>
        <translation>ein Zeichen</translation>
    </message>
    <message>
        <location filename="../src/core/ansitext.cpp" line="142"/>
        <source>, which a document cannot store</source>
        <translation>, das ein Dokument nicht speichern kann</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../src/window/mainwindow.ui" line="9"/>
        <location filename="../src/window/mainwindow.ui" line="257"/>
        <location filename="../src/window/mainwindow.ui" line="265"/>
        <source>Halvix</source>
        <translation>Halvix</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="15"/>
        <source>Input</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="20"/>
        <source>Riddle : </source>
        <translation>Rätsel: </translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="26"/>
        <source>Clue :</source>
        <translation>Hinweis:</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="32"/>
        <source>Type the riddle here, only alphanumeric and space are allowed</source>
        <translation>Geben Sie hier das Rätsel ein, nur Buchstaben, Ziffern und Leerzeichen sind erlaubt</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="38"/>
        <location filename="../src/window/mainwindow.ui" line="111"/>
        <location filename="../src/window/mainwindow.ui" line="145"/>
        <source>PEEK</source>
        <translation>PEEK</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="39"/>
        <source>Check if &quot;Riddle&quot; text is correct</source>
        <translation>Prüfen Sie, ob der Text im Feld „Rätsel“ stimmt</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="45"/>
        <source>Type here the Riddle clue</source>
        <translation>Geben Sie hier den Hinweis zum Rätsel ein</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="54"/>
        <location filename="../src/window/mainwindow.cpp" line="355"/>
        <source>Add</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="55"/>
        <source>Add the riddle into riddle list</source>
        <translation>Das Rätsel in die Rätselliste aufnehmen</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="61"/>
        <location filename="../src/window/mainwindow.cpp" line="356"/>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="62"/>
        <source>Clear input content</source>
        <translation>Die Eingabefelder leeren</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="68"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="69"/>
        <source>Cancel current editing progress</source>
        <translation>Die laufende Bearbeitung abbrechen</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="77"/>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="82"/>
        <source>Name : </source>
        <translation>Name: </translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="88"/>
        <source>Rule :</source>
        <translation>Regeln:</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="94"/>
        <source>Change Password</source>
        <translation>Passwort ändern</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="99"/>
        <source>Change To : </source>
        <translation>Ändern in: </translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="105"/>
        <source>Type here if you want to change the author password</source>
        <translation>Geben Sie hier ein neues Passwort ein, wenn Sie das Autorenpasswort ändern möchten</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="112"/>
        <source>Check if &quot;Change To&quot; password is correct</source>
        <translation>Prüfen Sie, ob das Passwort im Feld „Ändern in“ stimmt</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="119"/>
        <source>Enter author name</source>
        <translation>Geben Sie den Autorennamen ein</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="125"/>
        <source>Choose author rule</source>
        <translation>Wählen Sie die Regeln des Autors</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="132"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="133"/>
        <source>Save the author configuration</source>
        <translation>Die Autoreneinstellungen speichern</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="139"/>
        <source>Type here the last used author password to save the author setting</source>
        <translation>Geben Sie hier das zuletzt verwendete Autorenpasswort ein, um die Autoreneinstellungen zu speichern</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="146"/>
        <source>Check if &quot;Confirm Password&quot; password is correct</source>
        <translation>Prüfen Sie, ob das zuletzt verwendete Passwort stimmt</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="153"/>
        <source>Riddle list, double click to edit a riddle or push DEL to delete it</source>
        <translation>Rätselliste: Doppelklicken Sie auf ein Rätsel, um es zu bearbeiten, oder drücken Sie Entf, um es zu löschen</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="171"/>
        <location filename="../src/window/mainwindow.cpp" line="366"/>
        <source>Find in the clues</source>
        <translation>In den Hinweisen suchen</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="172"/>
        <source>Type to show only the riddles whose clue holds the text; Esc shows them all again</source>
        <translation>Tippen Sie, um nur die Rätsel zu zeigen, deren Hinweis den Text enthält; Esc zeigt wieder alle</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="178"/>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="183"/>
        <location filename="../src/window/mainwindow.ui" line="307"/>
        <source>Create new Halvix Document</source>
        <translation>Neues Halvix-Dokument erstellen</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="193"/>
        <source>Load existing Halvix Document</source>
        <translation>Vorhandenes Halvix-Dokument laden</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="203"/>
        <source>Save current edited Halvix Document</source>
        <translation>Das bearbeitete Halvix-Dokument speichern</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="213"/>
        <source>Save current edited Halvix Document into a new file</source>
        <translation>Das bearbeitete Halvix-Dokument in einer neuen Datei speichern</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="223"/>
        <source>Little directions of how to use this tool</source>
        <translation>Eine kleine Anleitung zu diesem Werkzeug</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="233"/>
        <source>About this tool creator</source>
        <translation>Über dieses Werkzeug und seinen Urheber</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="273"/>
        <source>R I D D L E    C R E A T O R    F O R    T H E    L O A D E R</source>
        <translation>R Ä T S E L M A C H E R    F Ü R    D E N    L O A D E R</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="299"/>
        <location filename="../src/window/mainwindow.cpp" line="367"/>
        <source>New Riddle</source>
        <translation>Neues Rätsel</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="326"/>
        <location filename="../src/window/mainwindow.cpp" line="368"/>
        <location filename="../src/window/mainwindow_documents.cpp" line="183"/>
        <source>Load Riddle</source>
        <translation>Rätsel laden</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="334"/>
        <source>Open Existing Halvix Document</source>
        <translation>Vorhandenes Dokument öffnen</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="374"/>
        <location filename="../src/window/mainwindow.cpp" line="457"/>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="377"/>
        <location filename="../src/window/mainwindow.cpp" line="458"/>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="380"/>
        <source>Find…</source>
        <translation>Suchen …</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="381"/>
        <source>Show only the riddles whose clue holds a text</source>
        <translation>Nur die Rätsel zeigen, deren Hinweis einen Text enthält</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="384"/>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="388"/>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="392"/>
        <source>Import riddles…</source>
        <translation>Rätsel importieren…</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="394"/>
        <source>Add the riddles of a CSV or JSON file to the riddle list</source>
        <translation>Die Rätsel einer CSV- oder JSON-Datei in die Rätselliste aufnehmen</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="397"/>
        <source>Export riddles…</source>
        <translation>Rätsel exportieren…</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="399"/>
        <source>Write the listed riddles, readable by anyone, to a CSV or JSON file or a PDF answer sheet</source>
        <translation>Die aufgelisteten Rätsel für jeden lesbar in eine CSV- oder JSON-Datei oder einen PDF-Lösungsbogen schreiben</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="402"/>
        <source>Print…</source>
        <translation>Drucken…</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="404"/>
        <source>Print an answer sheet: every riddle in plain text beside its clue</source>
        <translation>Einen Lösungsbogen drucken: jedes Rätsel im Klartext neben seinem Hinweis</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="407"/>
        <source>Print preview…</source>
        <translation>Druckvorschau…</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="408"/>
        <source>Show the answer sheet as it will be printed</source>
        <translation>Den Lösungsbogen so zeigen, wie er gedruckt wird</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="414"/>
        <source>Halvix %1, riddle documents for the loader</source>
        <translation>Halvix %1, Rätseldokumente für den Loader</translation>
    </message>
    <message>
        <location filename="../src/window/helpwindow.cpp" line="17"/>
        <source>Halvix Help</source>
        <translation>Halvix-Hilfe</translation>
    </message>
    <message>
        <location filename="../src/window/helpwindow.cpp" line="19"/>
        <source>User guide</source>
        <translation>Benutzerhandbuch</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="352"/>
        <location filename="../src/window/riddlemodel.cpp" line="49"/>
        <location filename="../src/window/sheetlayout.cpp" line="248"/>
        <source>Riddle</source>
        <translation>Rätsel</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="354"/>
        <location filename="../src/window/riddlemodel.cpp" line="50"/>
        <location filename="../src/window/sheetlayout.cpp" line="250"/>
        <source>Clue</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="126"/>
        <location filename="../src/window/mainwindow_documents.cpp" line="149"/>
        <location filename="../src/window/mainwindow_documents.cpp" line="299"/>
        <location filename="../src/window/mainwindow_documents.cpp" line="309"/>
        <source>Load Error</source>
        <translation>Fehler beim Laden</translation>
    </message>
    <message>
        <location filename="../src/window/document.cpp" line="241"/>
        <source>The %1 holds the character &quot;%2&quot; (U+%3), which a riddle document cannot store. Please remove it or type another one.</source>
        <translation>%1 enthält das Zeichen „%2“ (U+%3), das ein Rätseldokument nicht speichern kann. Bitte entfernen Sie es oder geben Sie ein anderes ein.</translation>
    </message>
    <message>
        <location filename="../src/window/document.cpp" line="104"/>
        <source>author name</source>
        <translation>Der Autorenname</translation>
    </message>
    <message>
        <location filename="../src/window/document.cpp" line="108"/>
        <source>The author name</source>
        <translation>Der Autorenname</translation>
    </message>
    <message>
        <location filename="../src/window/document.cpp" line="115"/>
        <source>The author name has %1 characters, too many for a document: its settings can hold at most %2 bytes in all. Please shorten it.</source>
        <translation>Der Autorenname hat %1 Zeichen, zu viele für ein Dokument: Seine Einstellungen können insgesamt höchstens %2 Bytes fassen. Bitte kürzen Sie ihn.</translation>
    </message>
    <message>
        <location filename="../src/window/document.cpp" line="150"/>
        <source>Import riddles</source>
        <translation>Rätsel importieren</translation>
    </message>
    <message>
        <location filename="../src/window/document.cpp" line="260"/>
        <source>Halvix Document (*.rdz)</source>
        <translation>Halvix-Dokument (*.rdz)</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="42"/>
        <location filename="../src/window/mainwindow_documents.cpp" line="237"/>
        <location filename="../src/window/mainwindow_documents.cpp" line="248"/>
        <location filename="../src/window/mainwindow_documents.cpp" line="256"/>
        <location filename="../src/window/mainwindow_documents.cpp" line="263"/>
        <source>Save Error</source>
        <translation>Fehler beim Speichern</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="43"/>
        <source>Please add at least one riddle to continue saving</source>
        <translation>Bitte fügen Sie mindestens ein Rätsel hinzu, um speichern zu können</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="50"/>
        <source>Save Warning</source>
        <translation>Warnung beim Speichern</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="51"/>
        <source>The document has no password, so anyone can read its riddles in the file. Save it without a password?</source>
        <translation>Das Dokument hat kein Passwort, daher kann jeder seine Rätsel in der Datei lesen. Ohne Passwort speichern?</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="58"/>
        <source>Save Halvix Document</source>
        <translation>Halvix-Dokument speichern</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="314"/>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="318"/>
        <source>%1 (Find: %2)</source>
        <translation>%1 (Suchen: %2)</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="353"/>
        <source>Peek at the riddle</source>
        <translation>Rätsel kurz anzeigen</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="357"/>
        <source>Cancel editing</source>
        <translation>Bearbeitung abbrechen</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="358"/>
        <source>Author name</source>
        <translation>Autorenname</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="359"/>
        <source>Rules</source>
        <translation>Regeln</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="360"/>
        <source>New password</source>
        <translation>Neues Passwort</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="361"/>
        <source>Peek at the new password</source>
        <translation>Neues Passwort kurz anzeigen</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="362"/>
        <source>Last used password</source>
        <translation>Zuletzt verwendetes Passwort</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="363"/>
        <source>Peek at the last used password</source>
        <translation>Zuletzt verwendetes Passwort kurz anzeigen</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="364"/>
        <source>Save the author settings</source>
        <translation>Autoreneinstellungen speichern</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="365"/>
        <source>Riddle list</source>
        <translation>Rätselliste</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="356"/>
        <source>New document</source>
        <translation>Neues Dokument</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="359"/>
        <source>Open document</source>
        <translation>Dokument öffnen</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="362"/>
        <source>Save document</source>
        <translation>Dokument speichern</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="365"/>
        <source>Save document as</source>
        <translation>Dokument speichern unter</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="368"/>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.ui" line="371"/>
        <location filename="../src/window/mainwindow_documents.cpp" line="202"/>
        <source>About Halvix</source>
        <translation>Über Halvix</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="369"/>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="370"/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="448"/>
        <location filename="../src/window/sheetlayout.cpp" line="235"/>
        <source>1 riddle</source>
        <translation>1 Rätsel</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="448"/>
        <location filename="../src/window/sheetlayout.cpp" line="236"/>
        <source>%1 riddles</source>
        <translation>%1 Rätsel</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="449"/>
        <source>%1 of %2 riddles</source>
        <translation>%1 von %2 Rätseln</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="457"/>
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="458"/>
        <source>Redo %1</source>
        <translation>Wiederholen: %1</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="517"/>
        <source>Save Changes</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow.cpp" line="517"/>
        <source>Save changes to the riddle document?</source>
        <translation>Änderungen am Rätseldokument speichern?</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="67"/>
        <source>%1 was changed by another program since it was opened or last saved here. Replace it with the riddles shown here, or save them under another name?</source>
        <translation>%1 wurde von einem anderen Programm geändert, seit es hier geöffnet oder zuletzt gespeichert wurde. Durch die hier gezeigten Rätsel ersetzen oder diese unter einem anderen Namen speichern?</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="92"/>
        <source>A copy of the document was saved as %1</source>
        <translation>Eine Kopie des Dokuments wurde als %1 gespeichert</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="131"/>
        <source>Load Halvix Document</source>
        <translation>Halvix-Dokument laden</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="135"/>
        <location filename="../src/window/mainwindow_documents.cpp" line="296"/>
        <source>Enter Password</source>
        <translation>Passwort eingeben</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="136"/>
        <source>Please Enter password to open </source>
        <translation>Bitte geben Sie das Passwort zum Öffnen ein: </translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="138"/>
        <source>The password has %1 characters, but a document&apos;s password has at most %2.</source>
        <translation>Das Passwort hat %1 Zeichen, das Passwort eines Dokuments hat aber höchstens %2.</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="142"/>
        <source>The password holds a character that a document cannot use</source>
        <translation>Das Passwort enthält ein Zeichen, das ein Dokument nicht verwenden kann</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="153"/>
        <source>The document could not be opened: </source>
        <translation>Das Dokument konnte nicht geöffnet werden: </translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="163"/>
        <source>New Document Warning</source>
        <translation>Warnung: neues Dokument</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="164"/>
        <source>You have made change, do you want to save it first before create a new one ?</source>
        <translation>Sie haben Änderungen vorgenommen. Möchten Sie diese speichern, bevor Sie ein neues Dokument anlegen?</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="180"/>
        <source>A save of %1 was cut short. The document as it was before that save is kept in:</source>
        <translation>Ein Speichern von %1 wurde abgebrochen. Das Dokument, wie es vor diesem Speichern war, liegt in:</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="203"/>
        <source>Halvix %1
Prepares riddle documents for the loader, a word-guessing game.

Licence: GNU General Public License, version 3 or later.
Qt %2 (built with Qt %3)</source>
        <translation>Halvix %1
Erstellt Rätseldokumente für den Loader, ein Wörterratespiel.

Lizenz: GNU General Public License, Version 3 oder später.
Qt %2 (erstellt mit Qt %3)</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="214"/>
        <source>Drop Error</source>
        <translation>Fehler beim Ablegen</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="217"/>
        <source>Please finish or cancel editing the riddle first.</source>
        <translation>Bitte schließen Sie zuerst die Bearbeitung des Rätsels ab oder brechen Sie sie ab.</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="218"/>
        <source>Please drop one document at a time.</source>
        <translation>Bitte legen Sie nur ein Dokument auf einmal ab.</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="226"/>
        <source>Only a Halvix document (.rdz) or riddles in a .csv or .json file can be dropped here; %1 is none of them.</source>
        <translation>Hier können nur ein Halvix-Dokument (.rdz) oder Rätsel in einer .csv- oder .json-Datei abgelegt werden; %1 ist nichts davon.</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="238"/>
        <source>Make sure you have enter correct last used password</source>
        <translation>Bitte geben Sie das richtige zuletzt verwendete Passwort ein</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="249"/>
        <source>The new password holds a character that a document cannot store (its character number %1). Please type another one.</source>
        <translation>Das neue Passwort enthält ein Zeichen, das ein Dokument nicht speichern kann (das %1. Zeichen). Bitte geben Sie ein anderes ein.</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="272"/>
        <source>Save Completed</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="272"/>
        <source>Setting saved successfully</source>
        <translation>Die Einstellungen wurden gespeichert</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="282"/>
        <source>a new document</source>
        <translation>ein neues Dokument</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="284"/>
        <source>Restore Changes</source>
        <translation>Änderungen wiederherstellen</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="285"/>
        <source>Halvix ended before the changes to %1 were saved (%2 riddles, %3). Restore them?

No throws them away; Cancel keeps them for the next start.</source>
        <translation>Halvix wurde beendet, bevor die Änderungen an %1 gespeichert waren (%2 Rätsel, %3). Wiederherstellen?

Nein verwirft sie; Abbrechen bewahrt sie für den nächsten Start auf.</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="296"/>
        <source>Please Enter password to restore the changes to %1</source>
        <translation>Bitte geben Sie das Passwort ein, um die Änderungen an %1 wiederherzustellen</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="299"/>
        <source>Password is incorrect</source>
        <translation>Das Passwort ist falsch</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_exchange.cpp" line="24"/>
        <source>Import Error</source>
        <translation>Fehler beim Importieren</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_exchange.cpp" line="25"/>
        <source>Export Error</source>
        <translation>Fehler beim Exportieren</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_exchange.cpp" line="28"/>
        <source>Row %1 (line %2): %3</source>
        <translation>Datensatz %1 (Zeile %2): %3</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_exchange.cpp" line="39"/>
        <location filename="../src/window/mainwindow_exchange.cpp" line="138"/>
        <source>Import Riddles</source>
        <translation>Rätsel importieren</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_exchange.cpp" line="50"/>
        <location filename="../src/window/mainwindow_riddles.cpp" line="66"/>
        <source>The list already holds %1 riddles, as many as a document can hold.</source>
        <translation>Die Liste enthält bereits %1 Rätsel, so viele, wie ein Dokument fassen kann.</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_exchange.cpp" line="62"/>
        <source>%1 of the %2 rows of %3 cannot be imported, so nothing was imported:
</source>
        <translation>Datensätze in %3, die sich nicht importieren lassen: %1 von %2. Daher wurde nichts importiert:
</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_exchange.cpp" line="70"/>
        <location filename="../src/window/mainwindow_exchange.cpp" line="136"/>
        <source>
and %1 more</source>
        <translation>
und %1 weitere</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_exchange.cpp" line="74"/>
        <source>%1 holds no riddles.</source>
        <translation>%1 enthält keine Rätsel.</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_exchange.cpp" line="122"/>
        <source>Row %1: already in the list (row %2)</source>
        <translation>Datensatz %1: schon in der Liste (Zeile %2)</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_exchange.cpp" line="123"/>
        <source>Row %1: the same riddle as row %2</source>
        <translation>Datensatz %1: dasselbe Rätsel wie Datensatz %2</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_exchange.cpp" line="129"/>
        <source>%1 of the riddles in %2 are already in the list or come twice in the file:
</source>
        <translation>%1 der Rätsel in %2 stehen schon in der Liste oder kommen in der Datei doppelt vor:
</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_exchange.cpp" line="137"/>
        <source>

Import them all the same?</source>
        <translation>

Trotzdem alle importieren?</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_exchange.cpp" line="148"/>
        <source>There are no riddles to export.</source>
        <translation>Es gibt keine Rätsel zum Exportieren.</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_exchange.cpp" line="151"/>
        <source>Export Warning</source>
        <translation>Warnung beim Exportieren</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_exchange.cpp" line="152"/>
        <source>The exported file will hold the riddles and their clues in plain text, readable by anyone who has the file. Export them?</source>
        <translation>Die exportierte Datei enthält die Rätsel und ihre Hinweise im Klartext, lesbar für jeden, der die Datei hat. Rätsel exportieren?</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_exchange.cpp" line="160"/>
        <source>Export Riddles</source>
        <translation>Rätsel exportieren</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_exchange.cpp" line="175"/>
        <source>Writing the answer sheet…</source>
        <translation>Der Lösungsbogen wird geschrieben…</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_documents.cpp" line="102"/>
        <source>%1 already exists. Do you want to replace it?</source>
        <translation>%1 ist schon vorhanden. Wollen Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_riddles.cpp" line="21"/>
        <source>riddle</source>
        <translation>Das Rätsel</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_riddles.cpp" line="21"/>
        <source>clue</source>
        <translation>Der Hinweis</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_riddles.cpp" line="26"/>
        <source>Riddle or Clue cannot be empty</source>
        <translation>Rätsel und Hinweis dürfen nicht leer sein</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_riddles.cpp" line="34"/>
        <source>The riddle holds %1, which a riddle cannot hold: a riddle is made of the letters A to Z, a to z and the digits 0 to 9 only.</source>
        <translation>Das Rätsel enthält %1, das in einem Rätsel nicht vorkommen darf: Ein Rätsel besteht nur aus den Buchstaben A bis Z, a bis z und den Ziffern 0 bis 9.</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_riddles.cpp" line="39"/>
        <source>The %1 would take %2 bytes in the document, but a text can hold at most %3. Please shorten it.</source>
        <translation>%1 würde im Dokument %2 Bytes belegen, ein Text kann aber höchstens %3 fassen. Bitte kürzen Sie den Text.</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_riddles.cpp" line="46"/>
        <location filename="../src/window/mainwindow_riddles.cpp" line="65"/>
        <source>Add Error</source>
        <translation>Fehler beim Hinzufügen</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_riddles.cpp" line="86"/>
        <source>Add Riddle</source>
        <translation>Rätsel hinzufügen</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_riddles.cpp" line="87"/>
        <source>This riddle is already in the list (row %1). Add it again?</source>
        <translation>Dieses Rätsel steht schon in der Liste (Zeile %1). Noch einmal hinzufügen?</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_riddles.cpp" line="158"/>
        <source>Do you really want to delete %1 selected riddle(s) ?</source>
        <translation>Möchten Sie %1 ausgewählte(s) Rätsel wirklich löschen?</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_riddles.cpp" line="160"/>
        <source>Delete Riddle</source>
        <translation>Rätsel löschen</translation>
    </message>
    <message>
        <location filename="../src/window/desktop.cpp" line="105"/>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <location filename="../src/window/desktop.cpp" line="107"/>
        <source>Save As…</source>
        <translation>Speichern unter …</translation>
    </message>
    <message>
        <location filename="../src/window/riddlecommands.cpp" line="8"/>
        <source>Add riddle</source>
        <translation>Rätsel hinzufügen</translation>
    </message>
    <message>
        <location filename="../src/window/riddlecommands.cpp" line="20"/>
        <source>Edit riddle</source>
        <translation>Rätsel bearbeiten</translation>
    </message>
    <message>
        <location filename="../src/window/riddlecommands.cpp" line="34"/>
        <source>Delete riddles</source>
        <translation>Rätsel löschen</translation>
    </message>
    <message>
        <location filename="../src/window/exportchoices.cpp" line="23"/>
        <source>PDF answer sheet (*.pdf)</source>
        <translation>PDF-Lösungsbogen (*.pdf)</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_print.cpp" line="23"/>
        <source>Print Error</source>
        <translation>Fehler beim Drucken</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_print.cpp" line="23"/>
        <source>There are no riddles to print.</source>
        <translation>Es gibt keine Rätsel zu drucken.</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_print.cpp" line="28"/>
        <source>Print Warning</source>
        <translation>Warnung beim Drucken</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_print.cpp" line="29"/>
        <source>The answer sheet shows the riddles and their clues in plain text, readable by anyone who sees it, on paper or on the screen. Go on?</source>
        <translation>Der Lösungsbogen zeigt die Rätsel und ihre Hinweise im Klartext, lesbar für jeden, der ihn sieht, auf Papier oder auf dem Bildschirm. Fortfahren?</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_print.cpp" line="57"/>
        <source>The printer could not be started.</source>
        <translation>Der Drucker konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_print.cpp" line="62"/>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <location filename="../src/window/mainwindow_print.cpp" line="62"/>
        <source>Preparing the answer sheet…</source>
        <translation>Der Lösungsbogen wird vorbereitet…</translation>
    </message>
    <message>
        <location filename="../src/window/sheetfonts.cpp" line="60"/>
        <source>No font to set the answer sheet in was found (%1 or %2 is needed).</source>
        <translation>Es wurde keine Schrift für den Lösungsbogen gefunden (%1 oder %2 wird gebraucht).</translation>
    </message>
    <message>
        <location filename="../src/window/sheetlayout.cpp" line="57"/>
        <source>Untitled document</source>
        <translation>Unbenanntes Dokument</translation>
    </message>
    <message>
        <location filename="../src/window/sheetlayout.cpp" line="152"/>
        <location filename="../src/window/sheetlayout.cpp" line="244"/>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <location filename="../src/window/sheetlayout.cpp" line="186"/>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <location filename="../src/window/sheetlayout.cpp" line="221"/>
        <source>Author: %1</source>
        <translation>Autor: %1</translation>
    </message>
    <message>
        <location filename="../src/window/sheetlayout.cpp" line="222"/>
        <source>(none)</source>
        <translation>(keiner)</translation>
    </message>
    <message>
        <location filename="../src/window/sheetlayout.cpp" line="226"/>
        <source>Rules:</source>
        <translation>Regeln:</translation>
    </message>
</context>
<context>
    <name>halvix</name>
    <message>
        <location filename="../src/window/main.cpp" line="22"/>
        <source>Usage: halvix [FILE.rdz]
Prepares riddle documents for the loader, a word-guessing game.

  FILE.rdz     open this document, asking for its password, as Load Riddle does
  --help       show this help
  --version    show the version

Qt&apos;s own options (such as -platform or -style) are taken by Qt before these.
</source>
        <translation>Aufruf: halvix [FILE.rdz]
Erstellt Rätseldokumente für den Loader, ein Wörterratespiel.

  FILE.rdz     dieses Dokument öffnen und nach seinem Passwort fragen, wie „Rätsel laden“
  --help       diese Hilfe anzeigen
  --version    die Version anzeigen

Qts eigene Optionen (etwa -platform oder -style) wertet Qt vor diesen aus.
</translation>
    </message>
    <message>
        <location filename="../src/window/main.cpp" line="52"/>
        <source>halvix: &apos;%1&apos; is not valid UTF-8: Halvix opens files by UTF-8 names only, so that it never opens or saves over a file of another name; rename the file
</source>
        <translation>halvix: „%1“ ist kein gültiges UTF-8: Halvix öffnet Dateien nur unter UTF-8-Namen, damit es nie eine Datei eines anderen Namens öffnet oder überschreibt; bitte benennen Sie die Datei um
</translation>
    </message>
    <message>
        <location filename="../src/window/main.cpp" line="90"/>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <location filename="../src/window/main.cpp" line="92"/>
        <source>halvix: %1
Try &apos;halvix --help&apos;.
</source>
        <translation>halvix: %1
Weitere Informationen mit „halvix --help“.
</translation>
    </message>
    <message>
        <location filename="../src/window/main.cpp" line="97"/>
        <source>halvix: one document at a time
Try &apos;halvix --help&apos;.
</source>
        <translation>halvix: nur ein Dokument auf einmal
Weitere Informationen mit „halvix --help“.
</translation>
    </message>
</context>
<context>
    <name>halvix-doc</name>
    <message>
        <location filename="../src/halvix-doc/commandline.cpp" line="23"/>
        <source>Shows this help.</source>
        <translation>Zeigt diese Hilfe an.</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="63"/>
        <source>Take the password from the first line of PATH (- for standard input); without it the password is %1.</source>
        <translation>Das Passwort aus der ersten Zeile von PATH lesen (- für die Standardeingabe); ohne diese Option wird das Passwort %1.</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="53"/>
        <source>cannot write to standard output</source>
        <translation>kann nicht in die Standardausgabe schreiben</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="75"/>
        <source>--no-password and --password-file cannot go together</source>
        <translation>--no-password und --password-file schließen einander aus</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="83"/>
        <source>Password for the new document %1: </source>
        <translation>Passwort für das neue Dokument %1: </translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="85"/>
        <source>Password for %1: </source>
        <translation>Passwort für %1: </translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="92"/>
        <source>the password is empty, so anyone could read the riddles of the document; give --no-password to create it so all the same</source>
        <translation>das Passwort ist leer, damit könnte jeder die Rätsel des Dokuments lesen; geben Sie --no-password an, um es trotzdem so anzulegen</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="119"/>
        <source>a save of %1 was cut short; the document as it was before that save is kept in &quot;%2&quot;</source>
        <translation>ein Speichern von %1 wurde abgebrochen; das Dokument, wie es vor diesem Speichern war, liegt in „%2“</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="132"/>
        <source>--format must be text, json or csv, not &apos;%1&apos;</source>
        <translation>--format muss text, json oder csv sein, nicht „%1“</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="158"/>
        <source>The password opens %1
</source>
        <translation>Das Passwort öffnet %1
</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="166"/>
        <source>create needs --from INPUT</source>
        <translation>create braucht --from INPUT</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="168"/>
        <source>--from %1: the input must be a .json or a .csv file</source>
        <translation>--from %1: die Eingabe muss eine .json- oder .csv-Datei sein</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="174"/>
        <source>--rules must be five digits 0 or 1, such as 10100, not &apos;%1&apos;</source>
        <translation>--rules muss aus fünf Ziffern 0 oder 1 bestehen, etwa 10100, nicht „%1“</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="185"/>
        <source>File %1 already exists; add --force to replace it</source>
        <translation>Die Datei %1 existiert bereits; geben Sie --force an, um sie zu ersetzen</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="192"/>
        <source>Please add at least one riddle to continue saving</source>
        <translation>Bitte fügen Sie mindestens ein Rätsel hinzu, um speichern zu können</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="215"/>
        <source>Created %1 with %2 riddle
</source>
        <translation>%1 mit %2 Rätsel angelegt
</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="216"/>
        <source>Created %1 with %2 riddles
</source>
        <translation>%1 mit %2 Rätseln angelegt
</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="229"/>
        <source>print the author settings and every riddle with its clue</source>
        <translation>die Autoreneinstellungen und jedes Rätsel mit seinem Hinweis ausgeben</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="231"/>
        <source>Prints the document FILE: the author name, the five rules, the riddle count stored in the author settings, and each riddle in plain text with its clue.</source>
        <translation>Gibt das Dokument FILE aus: den Autorennamen, die fünf Regeln, die in den Autoreneinstellungen gespeicherte Rätselanzahl und jedes Rätsel im Klartext mit seinem Hinweis.</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="235"/>
        <location filename="../src/halvix-doc/commands.cpp" line="255"/>
        <source>asked on the terminal</source>
        <translation>am Terminal abgefragt</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="238"/>
        <source>text (a listing, the default), json, or csv (riddle,clue rows).</source>
        <translation>text (eine Auflistung, die Vorgabe), json oder csv (Zeilen riddle,clue).</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="242"/>
        <source>JSON: {&quot;author&quot;: &quot;...&quot;, &quot;riddleCount&quot;: 3, &quot;riddles&quot;: [{&quot;clue&quot;: &quot;...&quot;, &quot;extraSubItems&quot;: [], &quot;imageIndex&quot;: 0, &quot;riddle&quot;: &quot;...&quot;}], &quot;rules&quot;: [true, false, true, false, false]}, keys in alphabetical order.
Line breaks in clues are written as \n. Output is UTF-8.</source>
        <translation>JSON: {&quot;author&quot;: &quot;...&quot;, &quot;riddleCount&quot;: 3, &quot;riddles&quot;: [{&quot;clue&quot;: &quot;...&quot;, &quot;extraSubItems&quot;: [], &quot;imageIndex&quot;: 0, &quot;riddle&quot;: &quot;...&quot;}], &quot;rules&quot;: [true, false, true, false, false]}, Schlüssel in alphabetischer Reihenfolge.
Zeilenumbrüche in Hinweisen werden als \n geschrieben. Die Ausgabe ist UTF-8.</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="250"/>
        <source>tell whether the password opens the document</source>
        <translation>prüfen, ob das Passwort das Dokument öffnet</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="251"/>
        <source>Tells whether the password opens the document FILE: exit status 0 when it does, 1 when it does not, 2 when the document cannot be read.</source>
        <translation>Prüft, ob das Passwort das Dokument FILE öffnet: Exit-Status 0, wenn ja, 1, wenn nicht, 2, wenn das Dokument nicht gelesen werden kann.</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="264"/>
        <source>build a document from a JSON or CSV file</source>
        <translation>ein Dokument aus einer JSON- oder CSV-Datei erstellen</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="265"/>
        <source>Builds the document FILE from INPUT, byte for byte as the window saves the same riddles, author settings and password.</source>
        <translation>Erstellt das Dokument FILE aus INPUT, Byte für Byte so, wie das Fenster dieselben Rätsel, Autoreneinstellungen und dasselbe Passwort speichert.</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="270"/>
        <source>A .json file in the shape that show --format json prints (its author and rules are used unless the options give them; riddleCount is not read: the count is that of the riddles), or a .csv file with the header riddle,clue and one row per riddle.</source>
        <translation>Eine .json-Datei in der Form, die show --format json ausgibt (ihr Autor und ihre Regeln gelten, sofern die Optionen sie nicht angeben; riddleCount wird nicht gelesen: Es zählen die enthaltenen Rätsel), oder eine .csv-Datei mit der Kopfzeile riddle,clue und einer Zeile je Rätsel.</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="278"/>
        <source>asked twice on the terminal</source>
        <translation>zweimal am Terminal abgefragt</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="280"/>
        <source>Create the document without a password: its riddles are then stored readable by anyone. An empty password is refused without it.</source>
        <translation>Das Dokument ohne Passwort anlegen: Seine Rätsel werden dann für jeden lesbar gespeichert. Ohne diese Option wird ein leeres Passwort abgelehnt.</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="286"/>
        <source>The author name (default: from the JSON, else empty).</source>
        <translation>Der Autorenname (Vorgabe: aus der JSON-Datei, sonst leer).</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="290"/>
        <source>Five digits 0 or 1, one per rule in the window&apos;s order (default: from the JSON, else 00000).</source>
        <translation>Fünf Ziffern 0 oder 1, eine je Regel in der Reihenfolge des Fensters (Vorgabe: aus der JSON-Datei, sonst 00000).</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="296"/>
        <source>Replace FILE if it exists.</source>
        <translation>FILE ersetzen, falls es die Datei schon gibt.</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="298"/>
        <source>Rules:</source>
        <translation>Regeln:</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commands.cpp" line="299"/>
        <source>

A riddle is made of the letters A to Z, a to z and the digits 0 to 9; a clue is not empty and may span lines. Texts are UTF-8 and must fit the document&apos;s code page (Windows-1252); a character that does not is refused with its line and column.</source>
        <translation>

Ein Rätsel besteht aus den Buchstaben A bis Z, a bis z und den Ziffern 0 bis 9; ein Hinweis ist nicht leer und darf mehrere Zeilen umfassen. Texte sind UTF-8 und müssen in die Codepage des Dokuments (Windows-1252) passen; ein Zeichen, das nicht passt, wird mit seiner Zeile und Spalte abgelehnt.</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commandline.cpp" line="49"/>
        <source>The document.</source>
        <translation>Das Dokument.</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commandline.cpp" line="59"/>
        <source>Usage: </source>
        <translation>Aufruf: </translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commandline.cpp" line="65"/>
        <source>Usage: halvix-doc COMMAND [OPTIONS]
Reads, checks and creates Halvix riddle documents (.rdz).

Commands:
</source>
        <translation>Aufruf: halvix-doc BEFEHL [OPTIONEN]
Liest, prüft und erstellt Halvix-Rätseldokumente (.rdz).

Befehle:
</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commandline.cpp" line="72"/>
        <source>
  halvix-doc COMMAND --help   describes a command
  halvix-doc --version        prints the version

The password is read from --password-file PATH (its first line; - for standard input) or asked
on the terminal without echo. It is never taken on the command line.

Exit status: 0 success, 1 the password does not open the document, 2 the document cannot be
read or written, 64 wrong usage or input that cannot be used.
</source>
        <translation>
  halvix-doc BEFEHL --help    beschreibt einen Befehl
  halvix-doc --version        gibt die Version aus

Das Passwort wird aus --password-file PATH gelesen (dessen erste Zeile; - für die Standardeingabe)
oder ohne Echo am Terminal abgefragt. Auf der Kommandozeile wird es nie angenommen.

Exit-Status: 0 Erfolg, 1 das Passwort öffnet das Dokument nicht, 2 das Dokument kann nicht
gelesen oder geschrieben werden, 64 falscher Aufruf oder unbrauchbare Eingabe.
</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commandline.cpp" line="107"/>
        <source>unknown option &apos;%1&apos;; the command comes first: show, check or create</source>
        <translation>unbekannte Option „%1“; zuerst kommt der Befehl: show, check oder create</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commandline.cpp" line="126"/>
        <source>unknown option &apos;%1&apos; for %2</source>
        <translation>unbekannte Option „%1“ für %2</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commandline.cpp" line="130"/>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commandline.cpp" line="93"/>
        <source>a password is never taken on the command line, where others can see it; use --password-file PATH or let the tool ask</source>
        <translation>ein Passwort wird nie auf der Kommandozeile angenommen, wo andere es sehen können; verwenden Sie --password-file PATH oder lassen Sie sich vom Programm danach fragen</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commandline.cpp" line="138"/>
        <source>%1 is given twice</source>
        <translation>%1 ist zweimal angegeben</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commandline.cpp" line="143"/>
        <source>%1 needs the document FILE</source>
        <translation>%1 braucht das Dokument FILE</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commandline.cpp" line="145"/>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument „%1“</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commandline.cpp" line="151"/>
        <source>a command is needed: show, check or create</source>
        <translation>ein Befehl fehlt: show, check oder create</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commandline.cpp" line="167"/>
        <source>unknown command &apos;%1&apos;; the commands are show, check and create</source>
        <translation>unbekannter Befehl „%1“; die Befehle sind show, check und create</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commandline.cpp" line="193"/>
        <source>&apos;%1&apos; is not valid UTF-8: halvix-doc takes file names and texts in UTF-8 only, so that it never reads or writes a file of another name; rename the file</source>
        <translation>„%1“ ist kein gültiges UTF-8: halvix-doc nimmt Dateinamen und Texte nur in UTF-8, damit es nie eine Datei eines anderen Namens liest oder schreibt; bitte benennen Sie die Datei um</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commandline.cpp" line="213"/>
        <source>Try &apos;halvix-doc %1--help&apos;.
</source>
        <translation>Weitere Informationen mit „halvix-doc %1--help“.
</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/commandline.cpp" line="223"/>
        <source>there is not enough memory to finish this</source>
        <translation>der Speicher reicht nicht aus, um dies abzuschließen</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/listing.cpp" line="24"/>
        <source>Author: %1
</source>
        <translation>Autor: %1
</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/listing.cpp" line="25"/>
        <source>Rules:
</source>
        <translation>Regeln:
</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/listing.cpp" line="28"/>
        <source>Riddle count in the settings: %1
</source>
        <translation>Rätselanzahl in den Einstellungen: %1
</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/listing.cpp" line="30"/>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/listing.cpp" line="31"/>
        <source>Riddles: %1
</source>
        <translation>Rätsel: %1
</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/listing.cpp" line="36"/>
        <source>   (no clue)
</source>
        <translation>   (kein Hinweis)
</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/listing.cpp" line="39"/>
        <source>   image index: %1
</source>
        <translation>   Bildindex: %1
</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/listing.cpp" line="41"/>
        <source>   sub-item %1:
</source>
        <translation>   Unterelement %1:
</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/password.cpp" line="28"/>
        <source>no terminal to ask on for the password for %1; give it with --password-file</source>
        <translation>kein Terminal, an dem das Passwort für %1 abgefragt werden kann; geben Sie es mit --password-file an</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/password.cpp" line="41"/>
        <source>cannot read the password for %1 from the terminal: %2</source>
        <translation>kann das Passwort für %1 nicht vom Terminal lesen: %2</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/password.cpp" line="48"/>
        <source>the password for %1 is longer than %2 bytes</source>
        <translation>das Passwort für %1 ist länger als %2 Bytes</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/password.cpp" line="64"/>
        <source>cannot read the password for %1 from standard input: %2</source>
        <translation>kann das Passwort für %1 nicht von der Standardeingabe lesen: %2</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/password.cpp" line="75"/>
        <source>the password for %1 on standard input is longer than %2 bytes</source>
        <translation>das Passwort für %1 auf der Standardeingabe ist länger als %2 Bytes</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/password.cpp" line="82"/>
        <location filename="../src/halvix-doc/password.cpp" line="106"/>
        <location filename="../src/halvix-doc/password.cpp" line="115"/>
        <source>the password</source>
        <translation>das Passwort</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/password.cpp" line="86"/>
        <source>Password: </source>
        <translation>Passwort: </translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/password.cpp" line="94"/>
        <source>the password file</source>
        <translation>die Passwortdatei</translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/password.cpp" line="103"/>
        <source>Type the password again: </source>
        <translation>Geben Sie das Passwort noch einmal ein: </translation>
    </message>
    <message>
        <location filename="../src/halvix-doc/password.cpp" line="105"/>
        <source>the two passwords typed differ</source>
        <translation>die beiden eingegebenen Passwörter stimmen nicht überein</translation>
    </message>
</context>
</TS>
