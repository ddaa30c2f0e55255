<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>Canvas</name>
    <message>
        <source>Creation</source>
        <translation>Création</translation>
    </message>
</context>
<context>
    <name>Clipboard</name>
    <message>
        <source>The picture could not be put on the clipboard; another program may be holding it. Try again in a moment, or save the creation with Save JPG and attach that file to your message.</source>
        <translation>L’image n’a pas pu être placée dans le presse-papiers&#xa0;; un autre programme l’occupe peut-être. Réessayez dans un instant, ou enregistrez la création avec «&#xa0;Exporter JPG&#xa0;» et joignez ce fichier à votre message.</translation>
    </message>
    <message>
        <source>The picture could not be saved as %1 in %2.</source>
        <translation>L’image n’a pas pu être enregistrée sous %1 dans %2.</translation>
    </message>
    <message>
        <source>Lumenfold Copy to Clipboard</source>
        <translation>Lumenfold – Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Your Lumenfold creation is now on the clipboard. Start a new message in your e-mail program and paste the picture into it (Ctrl+V, or the Paste command of your e-mail program).

Some e-mail programs do not take pasted pictures. Then press Save JPG to save the creation as a JPEG file, and attach that file to your message instead. That way you can also send several creations in one message. The JPEG quality on the Options screen decides how large the saved file is.</source>
        <translation>Votre création Lumenfold est maintenant dans le presse-papiers. Commencez un nouveau message dans votre logiciel de messagerie et collez-y l’image (Ctrl+V, ou la commande Coller de votre logiciel de messagerie).

Certains logiciels de messagerie n’acceptent pas les images collées. Cliquez alors sur «&#xa0;Exporter JPG&#xa0;» pour enregistrer la création dans un fichier JPEG, et joignez plutôt ce fichier à votre message. Vous pouvez ainsi envoyer aussi plusieurs créations dans un seul message. La qualité JPEG réglée dans l’écran Options détermine la taille du fichier enregistré.</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>The picture could not be saved in %1.</source>
        <translation>L’image n’a pas pu être enregistrée dans %1.</translation>
    </message>
    <message>
        <source>It could not be drawn.</source>
        <translation>Elle n’a pas pu être dessinée.</translation>
    </message>
    <message>
        <source>Save Hi-Res JPG</source>
        <translation>Exporter JPG HD</translation>
    </message>
    <message>
        <source>Save JPG</source>
        <translation>Exporter JPG</translation>
    </message>
    <message>
        <source>JPG files</source>
        <translation>Fichiers JPG</translation>
    </message>
    <message>
        <source>Saved %1 in %2</source>
        <translation>%1 enregistré dans %2</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>%1 is a link to another file, and no file of its own could be made in its place: %2</source>
        <translation>%1 est un lien vers un autre fichier, et aucun fichier propre n’a pu être créé à sa place&#xa0;: %2</translation>
    </message>
    <message>
        <source>No file was named</source>
        <translation>Aucun fichier n’a été indiqué</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>Ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>It is larger than %1 bytes</source>
        <translation>Il dépasse %1 octets</translation>
    </message>
    <message>
        <source>no folder was named</source>
        <translation>aucun dossier n’a été indiqué</translation>
    </message>
    <message>
        <source>The folder %1 could not be made: %2.</source>
        <translation>Le dossier %1 n’a pas pu être créé&#xa0;: %2.</translation>
    </message>
    <message>
        <source>%1 is there, but it is not a folder.</source>
        <translation>%1 existe, mais ce n’est pas un dossier.</translation>
    </message>
    <message>
        <source>No folder was named</source>
        <translation>Aucun dossier n’a été indiqué</translation>
    </message>
    <message>
        <source>The picture could not be encoded (%1)</source>
        <translation>L’image n’a pas pu être encodée (%1)</translation>
    </message>
    <message>
        <source>The picture has more scans than Lumenfold reads</source>
        <translation>L’image comporte plus de passes que Lumenfold n’en lit</translation>
    </message>
    <message>
        <source>It could not be read</source>
        <translation>Il n’a pas pu être lu</translation>
    </message>
    <message>
        <source>The picture has more pixels than Lumenfold reads</source>
        <translation>L’image comporte plus de pixels que Lumenfold n’en lit</translation>
    </message>
    <message>
        <source>There is no picture to save</source>
        <translation>Il n’y a aucune image à enregistrer</translation>
    </message>
    <message>
        <source>There is no such image encoder</source>
        <translation>Cet encodeur d’images n’existe pas</translation>
    </message>
    <message>
        <source>The picture was not drawn whole</source>
        <translation>L’image n’a pas été dessinée en entier</translation>
    </message>
    <message>
        <source>The picture could not be encoded</source>
        <translation>L’image n’a pas pu être encodée</translation>
    </message>
</context>
<context>
    <name>Frames</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>Please wait while we create our rapid response frame index for this group.</source>
        <translation>Patientez pendant la création de l’index rapide des cadres de ce groupe.</translation>
    </message>
    <message>
        <source>The frame group %1 is not a plain folder name</source>
        <translation>Le groupe de cadres %1 n’est pas un simple nom de dossier</translation>
    </message>
    <message>
        <source>The frame %1 is not in the pack of %2, or does not decode</source>
        <translation>Le cadre %1 ne se trouve pas dans le paquet de %2, ou ne peut pas être décodé</translation>
    </message>
    <message>
        <source>No frame of the list is chosen</source>
        <translation>Aucun cadre de la liste n’est choisi</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Lumenfold Help</source>
        <translation>Aide de Lumenfold</translation>
    </message>
    <message>
        <source>Lumenfold found no web browser to show this page. You can open it in your browser yourself:</source>
        <translation>Lumenfold n’a trouvé aucun navigateur web pour afficher cette page. Vous pouvez l’ouvrir vous-même dans votre navigateur&#xa0;:</translation>
    </message>
</context>
<context>
    <name>Output</name>
    <message>
        <source>There is not enough memory to draw the picture</source>
        <translation>La mémoire ne suffit pas pour dessiner l’image</translation>
    </message>
</context>
<context>
    <name>Photo</name>
    <message>
        <source>Select Default Directory for your Digital Photos</source>
        <translation>Choisir le dossier par défaut de vos photos numériques</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>Bitmap</source>
        <translation>Bitmap</translation>
    </message>
    <message>
        <source>no file was named</source>
        <translation>aucun fichier n’a été indiqué</translation>
    </message>
    <message>
        <source>its path is %1 bytes long, and Lumenfold can keep a photo&apos;s path of at most %2 bytes</source>
        <translation>son chemin fait %1 octets, et Lumenfold ne peut retenir le chemin d’une photo que jusqu’à %2 octets</translation>
    </message>
    <message>
        <source>its decoding did not run</source>
        <translation>son décodage n’a pas eu lieu</translation>
    </message>
    <message>
        <source>The file %1 could not be opened: %2.</source>
        <translation>Le fichier %1 n’a pas pu être ouvert&#xa0;: %2.</translation>
    </message>
    <message>
        <source>its HEIF data does not decode (%1)</source>
        <translation>ses données HEIF ne peuvent pas être décodées (%1)</translation>
    </message>
    <message>
        <source>its %1 x %2 pixels are more than Lumenfold can hold</source>
        <translation>ses %1 x %2 pixels dépassent ce que Lumenfold peut contenir</translation>
    </message>
    <message>
        <source>the HEIF library is not installed</source>
        <translation>la bibliothèque HEIF n’est pas installée</translation>
    </message>
    <message>
        <source>the HEIF library failed</source>
        <translation>la bibliothèque HEIF a échoué</translation>
    </message>
    <message>
        <source>its HEIF image has no size</source>
        <translation>son image HEIF n’a pas de taille</translation>
    </message>
    <message>
        <source>its HEIF image decodes to no pixels</source>
        <translation>son image HEIF ne donne aucun pixel au décodage</translation>
    </message>
    <message>
        <source>there is not enough memory to decode it</source>
        <translation>la mémoire ne suffit pas pour la décoder</translation>
    </message>
    <message>
        <source>it is not a JPEG Lumenfold can decode</source>
        <translation>ce n’est pas un JPEG que Lumenfold sait décoder</translation>
    </message>
    <message>
        <source>it is stored in more than %1 scans, more than any camera writes</source>
        <translation>il est enregistré en plus de %1 passes, plus qu’aucun appareil photo n’en écrit</translation>
    </message>
    <message>
        <source>its JPEG data does not decode (%1)</source>
        <translation>ses données JPEG ne peuvent pas être décodées (%1)</translation>
    </message>
    <message>
        <source>%1 x %2 pixels</source>
        <translation>%1 x %2 pixels</translation>
    </message>
    <message>
        <source>its picture has no size</source>
        <translation>son image n’a pas de taille</translation>
    </message>
    <message>
        <source>its %1 are more than Lumenfold can hold</source>
        <translation>ses %1 dépassent ce que Lumenfold peut contenir</translation>
    </message>
    <message>
        <source>its picture of %1 is a shape no photo has</source>
        <translation>son image de %1 a une forme qu’aucune photo n’a</translation>
    </message>
    <message>
        <source>decoding it would take more memory than Lumenfold allows a photo (1 GiB)</source>
        <translation>son décodage demanderait plus de mémoire que Lumenfold n’en accorde à une photo (1 Gio)</translation>
    </message>
    <message>
        <source>it is not a photo Lumenfold can read</source>
        <translation>ce n’est pas une photo que Lumenfold sait lire</translation>
    </message>
    <message>
        <source>there is not enough memory to reduce it</source>
        <translation>la mémoire ne suffit pas pour la réduire</translation>
    </message>
    <message>
        <source>it is stored in more than 500 scans, more than any camera writes</source>
        <translation>il est enregistré en plus de 500 passes, plus qu’aucun appareil photo n’en écrit</translation>
    </message>
    <message>
        <source>it is not there, or Lumenfold may not read it</source>
        <translation>il n’existe pas, ou Lumenfold n’a pas le droit de le lire</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is larger than any photo (512 MiB)</source>
        <translation>il est plus grand que n’importe quelle photo (512 Mio)</translation>
    </message>
    <message>
        <source>it could not be read</source>
        <translation>il n’a pas pu être lu</translation>
    </message>
    <message>
        <source>it is not a PNG file</source>
        <translation>ce n’est pas un fichier PNG</translation>
    </message>
    <message>
        <source>its PNG chunks are cut short or damaged</source>
        <translation>ses blocs PNG sont tronqués ou endommagés</translation>
    </message>
    <message>
        <source>the PNG decoder did not start</source>
        <translation>le décodeur PNG n’a pas démarré</translation>
    </message>
    <message>
        <source>its HEVC sequence parameter set is cut short</source>
        <translation>son jeu de paramètres de séquence HEVC est tronqué</translation>
    </message>
    <message>
        <source>its HEVC data holds no sequence parameter set</source>
        <translation>ses données HEVC ne contiennent aucun jeu de paramètres de séquence</translation>
    </message>
    <message>
        <source>its HEVC sequence parameter set states more than 7 sub-layers</source>
        <translation>son jeu de paramètres de séquence HEVC indique plus de 7 sous-couches</translation>
    </message>
    <message>
        <source>its HEVC sequence parameter set states no parameter set number</source>
        <translation>son jeu de paramètres de séquence HEVC n’indique aucun numéro de jeu valide</translation>
    </message>
    <message>
        <source>its HEVC sequence parameter set states no chroma format</source>
        <translation>son jeu de paramètres de séquence HEVC n’indique aucun format de chrominance valide</translation>
    </message>
    <message>
        <source>its HEVC sequence parameter set states no picture size</source>
        <translation>son jeu de paramètres de séquence HEVC n’indique aucune taille d’image valide</translation>
    </message>
    <message>
        <source>its HEIF boxes do not fit in the file</source>
        <translation>ses boîtes HEIF ne tiennent pas dans le fichier</translation>
    </message>
    <message>
        <source>its HEVC configuration is cut short</source>
        <translation>sa configuration HEVC est tronquée</translation>
    </message>
    <message>
        <source>its coded picture of %1 x %2 pixels is more than Lumenfold can hold</source>
        <translation>son image codée de %1 x %2 pixels dépasse ce que Lumenfold peut contenir</translation>
    </message>
    <message>
        <source>it has changed or gone since it was opened</source>
        <translation>il a changé ou disparu depuis son ouverture</translation>
    </message>
</context>
<context>
    <name>Print</name>
    <message>
        <source>%1 x %2 in</source>
        <translation>%1 x %2 po</translation>
    </message>
    <message>
        <source>Lumenfold Print</source>
        <translation>Lumenfold – Impression</translation>
    </message>
    <message>
        <source>The printable area of this paper cannot hold the %1 print at its true size.

Print it at %2? Its proportions are kept.</source>
        <translation>La zone imprimable de ce papier ne peut pas contenir le tirage %1 en taille réelle.

L’imprimer plutôt au format %2&#xa0;? Ses proportions sont conservées.</translation>
    </message>
    <message>
        <source>Printed %1 on %2</source>
        <translation>Imprimé sur %2&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 x %2 in (%3 x %4 cm)</source>
        <translation>%1 x %2 po (%3 x %4 cm)</translation>
    </message>
    <message>
        <source>, reduced to %1% of the true size to fit the paper</source>
        <translation>, réduit à %1&#xa0;% de la taille réelle pour tenir sur le papier</translation>
    </message>
    <message>
        <source>, true size</source>
        <translation>, taille réelle</translation>
    </message>
    <message>
        <source>Lumenfold Print Preview</source>
        <translation>Lumenfold – Aperçu avant impression</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>Saved a copy in My Projects; you are editing the copy, the original is kept as it was</source>
        <translation>Une copie a été enregistrée dans Mes projets&#xa0;; vous modifiez maintenant la copie, l’original reste tel quel</translation>
    </message>
    <message>
        <source>The project %1 could not be opened.

%2

Lumenfold leaves the file as it is.</source>
        <translation>Le projet %1 n’a pas pu être ouvert.

%2

Lumenfold laisse le fichier tel quel.</translation>
    </message>
    <message>
        <source>The photo %1 could not be opened: its path is %2 bytes long, and Lumenfold can keep a photo&apos;s path of at most %3 bytes. Move the photo into a folder with a shorter path.</source>
        <translation>La photo %1 n’a pas pu être ouverte&#xa0;: son chemin fait %2 octets, et Lumenfold ne peut retenir le chemin d’une photo que jusqu’à %3 octets. Déplacez la photo dans un dossier au chemin plus court.</translation>
    </message>
    <message>
        <source>A creation kept from the last run could not be restored: %1. The file %2 has been removed.</source>
        <translation>Une création conservée lors de la dernière session n’a pas pu être restaurée&#xa0;: %1. Le fichier %2 a été supprimé.</translation>
    </message>
    <message>
        <source>Lumenfold ended without saving the creation that was open. Restore it as it was?

No discards it.</source>
        <translation>Lumenfold s’est arrêté sans enregistrer la création qui était ouverte. La restaurer telle qu’elle était&#xa0;?

«&#xa0;Non&#xa0;» l’abandonne.</translation>
    </message>
</context>
<context>
    <name>Projects</name>
    <message>
        <source>Lumenfold Delete Project</source>
        <translation>Lumenfold – Supprimer le projet</translation>
    </message>
    <message>
        <source>Click YES to delete the project. Click NO to keep the project.</source>
        <translation>Cliquez sur «&#xa0;Oui&#xa0;» pour supprimer le projet. Cliquez sur «&#xa0;Non&#xa0;» pour le conserver.</translation>
    </message>
    <message>
        <source>It is far larger than any project file</source>
        <translation>Il est bien plus grand que n’importe quel fichier de projet</translation>
    </message>
    <message>
        <source>It is not a project file Lumenfold saved</source>
        <translation>Ce n’est pas un fichier de projet enregistré par Lumenfold</translation>
    </message>
    <message>
        <source>The project could not be saved in %1.</source>
        <translation>Le projet n’a pas pu être enregistré dans %1.</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Enregistrer le projet</translation>
    </message>
    <message>
        <source>A creation without a photo is not saved.</source>
        <translation>Une création sans photo n’est pas enregistrée.</translation>
    </message>
    <message>
        <source>The photo %1 could not be opened: %2. The project opens without it.</source>
        <translation>La photo %1 n’a pas pu être ouverte&#xa0;: %2. Le projet s’ouvre sans elle.</translation>
    </message>
    <message>
        <source>The file %1 beside the project could not be read: %2. The project opens from its own file alone: its texts as that file stores them, and its photo as stored, without the turn its camera recorded.</source>
        <translation>Le fichier %1 à côté du projet n’a pas pu être lu&#xa0;: %2. Le projet s’ouvre à partir de son seul fichier&#xa0;: ses textes tels que ce fichier les enregistre, et sa photo telle qu’elle est enregistrée, sans la rotation notée par l’appareil photo.</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>it is %1 bytes long, not between the %2 and %3 of a recovery file</source>
        <translation>il fait %1 octets, et non entre les %2 et %3 d’un fichier de récupération</translation>
    </message>
    <message>
        <source>it is not a recovery file of this program</source>
        <translation>ce n’est pas un fichier de récupération de ce programme</translation>
    </message>
    <message>
        <source>its project number is negative</source>
        <translation>son numéro de projet est négatif</translation>
    </message>
    <message>
        <source>the creation in it is damaged</source>
        <translation>la création qu’il contient est endommagée</translation>
    </message>
    <message>
        <source>the texts kept with it are damaged: %1</source>
        <translation>les textes conservés avec lui sont endommagés&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>Wallpaper</name>
    <message>
        <source>The desktop shows the creation as its wallpaper (%1)</source>
        <translation>Le bureau affiche la création en fond d’écran (%1)</translation>
    </message>
    <message>
        <source>Set as Wallpaper</source>
        <translation>Définir comme fond d’écran</translation>
    </message>
    <message>
        <source>The desktop did not take the new wallpaper.</source>
        <translation>Le bureau n’a pas accepté le nouveau fond d’écran.</translation>
    </message>
    <message>
        <source>The wallpaper of this desktop cannot be set from here.</source>
        <translation>Le fond d’écran de ce bureau ne peut pas être défini d’ici.</translation>
    </message>
    <message>
        <source>The picture is saved as
%1

Choose it as the desktop picture in your desktop&apos;s settings.</source>
        <translation>L’image est enregistrée sous
%1

Choisissez-la comme fond d’écran dans les paramètres de votre bureau.</translation>
    </message>
    <message>
        <source>The wallpaper picture could not be written, so the desktop was left as it was.

%1
%2</source>
        <translation>L’image du fond d’écran n’a pas pu être écrite&#xa0;; le bureau reste donc tel qu’il était.

%1
%2</translation>
    </message>
    <message>
        <source>The desktop shows the creation as its wallpaper (%1) until you log out.

To keep it, put this in %2:

%3</source>
        <translation>Le bureau affiche la création en fond d’écran (%1) jusqu’à votre déconnexion.

Pour la garder, ajoutez ceci dans %2&#xa0;:

%3</translation>
    </message>
</context>
<context>
    <name>lumenfold::BackWindow</name>
    <message>
        <source>Lumenfold %1</source>
        <translation>Lumenfold %1</translation>
    </message>
    <message>
        <source>The Lumenfold %1</source>
        <translation>Lumenfold %1</translation>
    </message>
</context>
<context>
    <name>lumenfold::CreateScreen</name>
    <message>
        <source>Lumenfold Create</source>
        <translation>Lumenfold – Créer</translation>
    </message>
    <message>
        <source>The photo does not cover the frame&apos;s opening: press F to fill the frame</source>
        <translation>La photo ne couvre pas l’ouverture du cadre&#xa0;: appuyez sur F pour remplir le cadre</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
</context>
<context>
    <name>lumenfold::FrameBrowserScreen</name>
    <message>
        <source>Lumenfold Frame Browser</source>
        <translation>Lumenfold – Choix du cadre</translation>
    </message>
    <message>
        <source>Frame %1</source>
        <translation>Cadre %1</translation>
    </message>
    <message>
        <source>Group %1</source>
        <translation>Groupe %1</translation>
    </message>
    <message>
        <source>Frame browser</source>
        <translation>Choix du cadre</translation>
    </message>
</context>
<context>
    <name>lumenfold::MainMenuScreen</name>
    <message>
        <source>Lumenfold Main</source>
        <translation>Lumenfold – Menu principal</translation>
    </message>
    <message>
        <source>Lumenfold main menu</source>
        <translation>Menu principal de Lumenfold</translation>
    </message>
    <message>
        <source>Reopen the last project</source>
        <translation>Rouvrir le dernier projet</translation>
    </message>
</context>
<context>
    <name>lumenfold::OptionsScreen</name>
    <message>
        <source>Options Window</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
</context>
<context>
    <name>lumenfold::ProjectBrowserScreen</name>
    <message>
        <source>Lumenfold Project Browser</source>
        <translation>Lumenfold – Mes projets</translation>
    </message>
    <message>
        <source>Project %1</source>
        <translation>Projet %1</translation>
    </message>
    <message>
        <source>Return opens it; the menu key asks whether to delete it</source>
        <translation>Entrée l’ouvre&#xa0;; la touche Menu demande s’il faut le supprimer</translation>
    </message>
    <message>
        <source>My Projects</source>
        <translation>Mes projets</translation>
    </message>
</context>
<context>
    <name>lumenfold::TextEditorPopup</name>
    <message>
        <source>Text Object</source>
        <translation>Objet texte</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
</context>
</TS>
