<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AITranslateSubtitle</name>
    <message>
        <source>asf avi wm wmp wmv rm ram rmvb rp rpm rt smi smil dat m1v m2p m2t m2ts m2v ts mp2v mpe mpeg mpg mpv2 tp pss pva tpr m4b m4p m4v qt mp4 mpeg4 3g2 3gp 3gp2 3gpp mov f4v flv hlv swf ifo vob amv bik csf divx evo ivm mkv mxf mod mts ogm pmp scm tod vp6 webm xlmv ogg mp3 wma asf wav ape flac aac dts thd m4a ac3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It will cost when upload repeatedly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload the file and fill in the information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting to generate subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Review the build records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please click Select or drag the audio/video file here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supports files up to 5 hours in length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Review format support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please login!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>Only one audio or video file can be uploaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file format is not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format support: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to extract audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorry, the current network connection is abnormal, please try again later!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The video file does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The video file read error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The upload failed, please try again later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your account has been disabled and cannot be used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network abnormal, please try again later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The submission was successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intelligent listening is being processed, please be patient, after 5 seconds, you will be automatically redirected to the &quot;Generate Record&quot; page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is neither audio nor video and cannot be uploaded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AccountInfoWidget</name>
    <message>
        <source>AI translate duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine translate duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AI grab duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart dubbing duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[name]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[title]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account Center&gt;&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[remain text 1]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[remain text 2]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common functions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generation records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learn about</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learn about official human translation services</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learn about official voice dubbing services</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-- %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remain free : -- %1
 remain pay : -- %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remain %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remain free : %1 %2
 remain pay : %3 %4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AdSettingDialog</name>
    <message>
        <source>Ad setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume normalization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tail subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Body subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tail video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left/right margin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top/bottom margin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>image size</source>
        <translation>Image size</translation>
    </message>
    <message>
        <source>width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>px</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Top left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AdvVideoMakeSettingDialog</name>
    <message>
        <source>Advanced settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arguments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deinterlace:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AVC profile:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AVC level:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixel format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thread count:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound track:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To dual sound track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom arguments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can custom FFmpeg args.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close deinterlace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bwdif</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yadif</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baseline profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>pictureFileFilter</source>
        <translation>Pictures (*.svg *.png *.jpg *.jpeg *.bmp)</translation>
    </message>
    <message>
        <source>ImageFileFilter2</source>
        <translation>Pictures (*.png *.jpg *.jpeg *.bmp)</translation>
    </message>
    <message>
        <source>1 minimum, 5 maximum</source>
        <translation>1 minimum, 5 maximum</translation>
    </message>
    <message>
        <source>ZvumlFileFilter</source>
        <translation>Project files (*.zvuml);;All files (*)</translation>
    </message>
    <message>
        <source>AllSubFileFilter</source>
        <translation>Subtitle files (*.srt *.ass *.ssa *.vtt *.ttml *.dfxp *.xml *.stl *.sub *.idx *.sup *.fcpxml *.sbv *.utf *.txt *.csv *.zvuml);;All files (*)</translation>
    </message>
    <message>
        <source>SrtAssFileFilter</source>
        <translation>Subtitle files (*.srt *.ass *.ssa);;All files (*)</translation>
    </message>
    <message>
        <source>JsonFileFilter</source>
        <translation>Character files (*.json);;All files (*)</translation>
    </message>
    <message>
        <source>VideoAudioFileFilter</source>
        <translation>Video and audio files (*.asf *.avi *.wm *.wmp *.wmv *.ram *.rm *.rmvb *.rp *.rpm *.rt *.smi *.smil *.dat *.m1v *.m2p *.m2t *.m2ts *.m2v *.mp2v *.mpe *.mpeg *.mpg *.mpv2 *.pss *.pva *.tp *.tpr *.ts *.m4b *.m4p *.m4v *.mp4 *.mpeg4 *.3g2 *.3gp *.3gp2 *.3gpp *.mov *.qt *.f4v *.flv *.hlv *.swf *.ifo *.vob *.amv *.bik *.csf *.divx *.evo *.ivm *.mkv *.mxf *.mod *.mts *.ogm *.pmp *.scm *.tod *.vp6 *.webm *.xlmv *.ogg *.mp3 *.wma *.wav *.ape *.flac *.aac *.dts *.thd *.m4a *.ac3);;All files (*)</translation>
    </message>
    <message>
        <source>VideoFileFilter</source>
        <translation>Video files (*.asf *.avi *.wm *.wmp *.wmv *.ram *.rm *.rmvb *.rp *.rpm *.rt *.smi *.smil *.dat *.m1v *.m2p *.m2t *.m2ts *.m2v *.mp2v *.mpe *.mpeg *.mpg *.mpv2 *.pss *.pva *.tp *.tpr *.ts *.m4b *.m4p *.m4v *.mp4 *.mpeg4 *.3g2 *.3gp *.3gp2 *.3gpp *.mov *.qt *.f4v *.flv *.hlv *.swf *.ifo *.vob *.amv *.bik *.csf *.divx *.evo *.ivm *.mkv *.mxf *.mod *.mts *.ogm *.pmp *.scm *.tod *.vp6 *.webm *.xlmv);;All files (*)</translation>
    </message>
    <message>
        <source>TextFileFilter</source>
        <translation>Text files (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>TermBaseFilter</source>
        <translation>Term bases (*.tbx *.xlsx *.txt)</translation>
    </message>
    <message>
        <source>TbxFilter</source>
        <translation>TBX term bases (*.tbx);;All files (*)</translation>
    </message>
    <message>
        <source>TermBaseSeparateFilter</source>
        <translation>TBX term bases (*.tbx);;Excel workbooks (*.xlsx);;Text files (*.txt)</translation>
    </message>
    <message>
        <source>SrtFileFilter</source>
        <translation>SRT subtitles (*.srt);;All files (*)</translation>
    </message>
    <message>
        <source>AssFileFilter</source>
        <translation>ASS subtitles (*.ass);;All files (*)</translation>
    </message>
    <message>
        <source>SrtAssTextFileFilter</source>
        <translation>Subtitle and text files (*.srt *.ass *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>LibAss and VsfilterMod description</source>
        <translation>The two render modes differ in a few advanced features such as vector drawings. On Linux both modes render with libass: the preview, the player and burning in give the same result.</translation>
    </message>
    <message>
        <source>TermOriginal</source>
        <translation>Term original</translation>
    </message>
    <message>
        <source>TermTranslation</source>
        <translation>Term translation</translation>
    </message>
    <message>
        <source>TermExplanation</source>
        <translation>Term explanation</translation>
    </message>
    <message>
        <source>TermExpression</source>
        <translation>Full expression</translation>
    </message>
    <message>
        <source>TermReference</source>
        <translation>Reference source</translation>
    </message>
    <message>
        <source>PronouncingDictionaryFilter</source>
        <translation>Pronunciation dictionaries (*.pd);;All files (*.*)</translation>
    </message>
    <message>
        <source>OnlyZvumlFileFilter</source>
        <translation>Project files (*.zvuml);;All files (*.*)</translation>
    </message>
    <message>
        <source>OnlySrtAssZvumlFileFilter</source>
        <translation>Subtitle and project files (*.srt *.ass *.zvuml);;All files (*.*)</translation>
    </message>
    <message>
        <source>%1 days before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[%1]%2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>,&quot;[%1]&quot;,&quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sourceText</source>
        <translation>Source text</translation>
    </message>
    <message>
        <source>Zvuml title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File written failed! Please delete app data directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore this prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SrtAssZvumlFileFilter</source>
        <translation>Subtitle files (*.srt *.ass *.ssa *.zvuml);;All files (*.*)</translation>
    </message>
    <message>
        <source>SrtAssZvumlFileFilterEx</source>
        <translation>SRT subtitles (*.srt);;ASS subtitles (*.ass);;Project files (*.zvuml);;All files (*.*)</translation>
    </message>
    <message>
        <source>chs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SrtAssVttZvumlFileFilter</source>
        <translation>Subtitle files (*.srt *.ass *.ssa *.vtt *.zvuml);;All files (*.*)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk is full: the file was kept as it was before the save.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssMaskEditDialog</name>
    <message>
        <source>paintCircle</source>
        <translation>Paint circle</translation>
    </message>
    <message>
        <source>Ass mask edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can drag in the preview.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to ass edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssPictureEditDialog</name>
    <message>
        <source>omission</source>
        <translation>The content is too long and is left out here.</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Picture editor</translation>
    </message>
    <message>
        <source>ScreenShot As Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open picture</source>
        <translation>Open picture</translation>
    </message>
    <message>
        <source>SVG Precision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>show time</source>
        <translation>Show time</translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Render mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zoom</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>transverse</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>longitudinal</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add shaded background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>background color</source>
        <translation>Background color</translation>
    </message>
    <message>
        <source>Position and size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>picture to ass</source>
        <translation>Picture to ASS</translation>
    </message>
    <message>
        <source>LibAss</source>
        <translation>libass</translation>
    </message>
    <message>
        <source>Avisynth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The svg file can not be parsed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>image file</source>
        <translation>Image file</translation>
    </message>
</context>
<context>
    <name>AssShowDialog</name>
    <message>
        <source>AssShowDialog</source>
        <translation>ASS preview</translation>
    </message>
    <message>
        <source>double click to locate</source>
        <translation>Double-click to place the line</translation>
    </message>
    <message>
        <source>drag rect to locate</source>
        <translation>Drag a rectangle to place the line</translation>
    </message>
    <message>
        <source>rotate by z axis</source>
        <translation>Rotate around the Z axis</translation>
    </message>
    <message>
        <source>rotate by xy panel</source>
        <translation>Rotate in the X-Y plane</translation>
    </message>
    <message>
        <source>scale x and y axis</source>
        <translation>Scale along X and Y</translation>
    </message>
    <message>
        <source>move from (x1, y1) to position (x2, y2)</source>
        <translation>Move from (x1, y1) to (x2, y2)</translation>
    </message>
    <message>
        <source>Track subtitles. Please make the timeline frame to frame before tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Play/Pause</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prev Dialog</source>
        <translation>Previous line</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Dialog</source>
        <translation>Next line</translation>
    </message>
    <message>
        <source>Click</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>to start tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ScreenShot</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>ScreenShot As Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to get the picture of the current video playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>current time</source>
        <translation>Current time</translation>
    </message>
    <message>
        <source>Render mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle Information</source>
        <translation>Subtitle information</translation>
    </message>
    <message>
        <source>Ruby</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ass example</source>
        <translation>ASS examples</translation>
    </message>
    <message>
        <source>Position and size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source> %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>Lock font scaling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rotation</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>view</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Translation style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>bold font</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>italic font</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>underline font</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>strikeout font</source>
        <translation>Strike out</translation>
    </message>
    <message>
        <source>Horizontal 
word spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary
 color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PrimaryColour</source>
        <translation>Primary colour</translation>
    </message>
    <message>
        <source>Secondary
 color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SecondaryColour</source>
        <translation>Secondary colour</translation>
    </message>
    <message>
        <source>Vertical text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transpose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Margin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>marginL</source>
        <translation>Left margin</translation>
    </message>
    <message>
        <source>marginR</source>
        <translation>Right margin</translation>
    </message>
    <message>
        <source>marginV</source>
        <translation>Vertical margin</translation>
    </message>
    <message>
        <source>Border</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bord color</source>
        <translation>Border color</translation>
    </message>
    <message>
        <source>OutlineColour</source>
        <translation>Outline colour</translation>
    </message>
    <message>
        <source>bord</source>
        <translation>Border width</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>shad color</source>
        <translation>Shadow color</translation>
    </message>
    <message>
        <source>BackColour</source>
        <translation>Shadow colour</translation>
    </message>
    <message>
        <source>shad</source>
        <translation>Shadow depth</translation>
    </message>
    <message>
        <source>blur</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an1</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <source>an2</source>
        <translation>Bottom centre</translation>
    </message>
    <message>
        <source>an3</source>
        <translation>Bottom right</translation>
    </message>
    <message>
        <source>an4</source>
        <translation>Middle left</translation>
    </message>
    <message>
        <source>an5</source>
        <translation>Middle centre</translation>
    </message>
    <message>
        <source>an6</source>
        <translation>Middle right</translation>
    </message>
    <message>
        <source>an7</source>
        <translation>Top left</translation>
    </message>
    <message>
        <source>an8</source>
        <translation>Top centre</translation>
    </message>
    <message>
        <source>an9</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>pos preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> You can enter the special effect code of ass here  </source>
        <translation>Enter the effect code of the line here</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle Size</source>
        <translation>Subtitle size</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text settings:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Ruby</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Ruby</source>
        <translation>Clear ruby</translation>
    </message>
    <message>
        <source>Ruby settings:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Double click to edit the sidenote)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common ass code examples:</source>
        <translation>Common ASS code examples:</translation>
    </message>
    <message>
        <source>&lt;p&gt;{\k100}: Karaoke effect, display after 1 second&lt;/p&gt;&lt;p&gt;{\move(0, 0, 100, 150, 0, 2000)}: subtitle move&lt;/p&gt;&lt;p&gt;{\fad(1000, 1500)}: subtitles fade in and out&lt;/p&gt;&lt;p&gt;{\t(0, 3000, 1, \frz720}: the caption rotates around the Z axis&lt;/p&gt;&lt;p&gt;{\t(0, 3000, 1, \fry720}: the caption rotates around the Y axis&lt;/p&gt;&lt;p&gt;{\t(0, 3000, 1, \frx720}: the caption rotates around the X axis&lt;/p&gt;&lt;p&gt;{\t(0, 3000, 1, \fsp20)}: the caption spacing increases gradually&lt;/p&gt;&lt;p&gt;{\c&amp;amp;H0000FF&amp;amp;}{\t(0, 2000, 1, \c&amp;amp;H00FF00&amp;amp;)}: color gradient&lt;/p&gt;&lt;p&gt;{\move(100, 100, 200, 200)}{\t(0, 3000, 1, \frz720}: rotate and move&lt;/p&gt;&lt;p&gt;{\clip(100,100,200,200)}: Cut out the content outside the rectangle determined by parameters&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Clear)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current is the first dialog.</source>
        <translation>This is the first line.</translation>
    </message>
    <message>
        <source>Current is the last dialog.</source>
        <translation>This is the last line.</translation>
    </message>
    <message>
        <source>Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ruby Kana</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit ruby</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete ruby</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is detected that Ruby text is set in the original text.If you want to modify the original content here, the original Ruby text will be cleared and need to be reset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to ruby editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directly modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to parse input video file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Error in acquiring tracking image block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>generate image fail</source>
        <translation>The picture could not be made.</translation>
    </message>
    <message>
        <source>Analyzing frames ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error in subtitle tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle tracking completed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssShowRubyEditDialog</name>
    <message>
        <source>Ruby Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear ruby</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alignment:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display orientation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font family:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scattered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ruby Kana:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssShowVToHDialog</name>
    <message>
        <source>Vertical text transpose display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slide the mouse to select the text to be transposed to the horizontal display, and click &quot;transpose&quot; to set it.</source>
        <translation>Drag over the characters to stand horizontally in the vertical line, then click &quot;Transpose&quot;.</translation>
    </message>
    <message>
        <source>original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>translation</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>Turn Hori</source>
        <translation>Transpose</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssStyleEditDialog</name>
    <message>
        <source>Ass style editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strike out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secondary color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Padding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Border</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outline + drop shadow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opaque box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opaque background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outline:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shadow:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The line spacing function can only be used in this software. Exporting ass subtitles to other software cannot display normally.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal scale:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font encoding:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical scale:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spacing:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line spacing:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 - ANSI encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 - Default encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 - Symbol encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>77 - Mac encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>128 - Shift_JIF encoding</source>
        <translation>128 - Shift-JIS encoding</translation>
    </message>
    <message>
        <source>129 - Hangeul encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>130 - Johab encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>134 - GB2312 encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>136 - BIG5 encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>162 - Turkish encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>163 - Vietnamese encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>177 - Hebrew encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>178 - Arabic encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>204 - Russian encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>238 - Eastern Europe encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>255 - OEM encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The style name cannot be empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is already a same style name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssStyleManager</name>
    <message>
        <source>Template names cannot hold line breaks, tabs or other control characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>原文字幕</source>
        <translation>Original subtitle</translation>
    </message>
    <message>
        <source>译文字幕</source>
        <translation>Translation subtitle</translation>
    </message>
</context>
<context>
    <name>AssStyleManagerDialog</name>
    <message>
        <source>Ass style manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available style templates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scaled border and shadow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PlayResX:</source>
        <translation>Script width:</translation>
    </message>
    <message>
        <source>PlayResY:</source>
        <translation>Script height:</translation>
    </message>
    <message>
        <source>Style name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation style:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original style:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy -&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;- Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style in Project</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Style in File</source>
        <translation>Styles in the file</translation>
    </message>
    <message>
        <source>Translation sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We recalculated the size of the font margin border shadow </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> for you based on the new resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The template file could not be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorry, the current subtitle is in SRT format, please add style after converting to ASS.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to remove the style template?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open template file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no ASS style in this project file and imports are not supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This name cannot be used for a template.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is already a same template, overwrite?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save template file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The subtitle style will be modified after application. Are you sure you want to apply it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a style from left.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is already a same style name, overwrite?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a style from right.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to remove the style?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AudioCompressDialog</name>
    <message>
        <source>Audio compress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video background color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transparent background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start compress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop compress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_BlankVideo</source>
        <translation>_BlankVideo</translation>
    </message>
    <message>
        <source>The subtitle file cannot be read!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please input a audio file or a subtitle file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please input a output file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The subtitle file has no lines!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compress completed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compress error.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AudioWaveformItemWidget</name>
    <message>
        <source>AudioWaveformItemWidget</source>
        <translation>Sound track</translation>
    </message>
    <message>
        <source>[name]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>soundTrack</source>
        <translation>Sound track</translation>
    </message>
    <message>
        <source>music</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>voice</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>standby %1</source>
        <translation>Standby %1</translation>
    </message>
</context>
<context>
    <name>AvsSettingDialog</name>
    <message>
        <source>Avs setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FFmpegSource</source>
        <translation>FFmpegSource</translation>
    </message>
    <message>
        <source>LSMASHSource</source>
        <translation>L-SMASH Source</translation>
    </message>
</context>
<context>
    <name>AxisPanelDub</name>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AxisPanelWaveByFrame</name>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AxisProcessWidget</name>
    <message>
        <source>Click the red shot change line above to generate a preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop play range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play front 500ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play back 500ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play head 500ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play tail 500ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play from range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advance range left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delay range right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locate axis flag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Submit modification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add dialog for waves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectrum mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absorb switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide long duration dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eliminate subtitle overlap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>drag align after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto commit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto add dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next line after committed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axis enlarge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axis narrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generating waves...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 gaps detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eliminate all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fade in(out)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shot change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1-255, the larger the value, the more shot changes detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1-255, the smaller the value, the more shot changes detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shot detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gap between dialog and shot change ≤</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>frame, 1-10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clearance check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub %1:%2 %3 %4 seconds to %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>backward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eliminate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 gaps detected, %2 ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generating Preview ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The video has no picture size, so no preview can be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>generate thumb image fail</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BlankVideoOptionDialog</name>
    <message>
        <source>Blank Video Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Resolution:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Rate(fps):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration(second):</source>
        <translation>Duration (seconds):</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BrowserPage</name>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom restore</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CCOptionDialog</name>
    <message>
        <source>CC Process</source>
        <translation>CC process</translation>
    </message>
    <message>
        <source>Line max char count</source>
        <translation>Characters per line at most</translation>
    </message>
    <message>
        <source>CC keep dialog</source>
        <translation>Keep lines that hold only a note</translation>
    </message>
    <message>
        <source>Remove colon leading text</source>
        <translation>Remove the text before a colon</translation>
    </message>
    <message>
        <source>No adding Chinese placeholder</source>
        <translation>Do not add Chinese placeholders</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CCProcessCommand</name>
    <message>
        <source>subtitle</source>
        <translation>Subtitle</translation>
    </message>
</context>
<context>
    <name>ChangeCorrectTemplateDialog</name>
    <message>
        <source>change correct template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>modify</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>Please select a template!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CheckErrorDialog</name>
    <message>
        <source>CheckErrorDialog</source>
        <translation>Error check</translation>
    </message>
    <message>
        <source>Text misplaced description</source>
        <translation>Language recognition compares each text with its side of the language pair. A sentence that mixes two languages can be recognised wrongly, so a line listed here may be right.</translation>
    </message>
    <message>
        <source>Empty subtitle description</source>
        <translation>Lines counted as empty, for example:
1. a line with no text;
2. a line holding override tags only;
3. a blank line whose whole text is a placeholder, such as 字幕, 时间轴1, 空白轴2 or 3空白时间轴.</translation>
    </message>
    <message>
        <source>Check error range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select all check items</source>
        <translation>Select all checks</translation>
    </message>
    <message>
        <source>Upload to cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>change template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start time later than end time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog time overlapped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zero duration time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration greater than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>h:m:s,msec</source>
        <translation>h:m:s,ms</translation>
    </message>
    <message>
        <source>Duration less than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Netflix value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row spacing less than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust row spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Characters and Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line count exceeds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>row(s)</source>
        <translation>lines</translation>
    </message>
    <message>
        <source>Translation line count exceeds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original line count exceeds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation exceeds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>character(s)</source>
        <translation>characters</translation>
    </message>
    <message>
        <source>Original exceeds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation less than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>character(s) but has multi lines</source>
        <translation>character(s) but has several lines</translation>
    </message>
    <message>
        <source>Original less than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation has line less than</source>
        <translation>Translation has a line shorter than</translation>
    </message>
    <message>
        <source>Translation has line exceed</source>
        <translation>Translation has a line longer than</translation>
    </message>
    <message>
        <source>Original has line less than</source>
        <translation>Original has a line shorter than</translation>
    </message>
    <message>
        <source>Original has line exceed</source>
        <translation>Original has a line longer than</translation>
    </message>
    <message>
        <source>Translation speed less than</source>
        <translation>Translation speed below</translation>
    </message>
    <message>
        <source>chars/s</source>
        <translation>characters/s</translation>
    </message>
    <message>
        <source>Translation speed exceed</source>
        <translation>Translation speed above</translation>
    </message>
    <message>
        <source>Original speed less than</source>
        <translation>Original speed below</translation>
    </message>
    <message>
        <source>Original speed exceed</source>
        <translation>Original speed above</translation>
    </message>
    <message>
        <source>Text content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original or translation may misplaced(Zh Jp not supported)</source>
        <translation>Original and translation may be swapped (not for Chinese or Japanese)</translation>
    </message>
    <message>
        <source>Translation has extra spaces at the beginning/end of a sentence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original  has extra spaces at the beginning/end of a sentence</source>
        <translation>Original has extra spaces at the beginning/end of a sentence</translation>
    </message>
    <message>
        <source>Translation sentence has extra spaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original sentence has extra spaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation has multiple consecutive spaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original has multiple consecutive spaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation has repeated words/phrases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original has repeated words/phrases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation has duplicate characters exceed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original has duplicate characters exceed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation has capitalize multiple letters at the beginning of a sentence</source>
        <translation>Translation has several capital letters at the beginning of a sentence</translation>
    </message>
    <message>
        <source>Original has capitalize multiple letters at the beginning of a sentence</source>
        <translation>Original has several capital letters at the beginning of a sentence</translation>
    </message>
    <message>
        <source>Translation empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation all upper case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original all upper case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation contains Chinese punctuations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original contains Chinese punctuations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation contains Latin punctuations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original contains Latin punctuations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation contains</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>successive Chinese whitespace(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original contains</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>successive Latin whitespace(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation contains customized contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contents setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original contains customized contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation starts with customized contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original starts with customized contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation ends with customized contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original ends with customized contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>filter all</source>
        <translation>Filter all</translation>
    </message>
    <message>
        <source>eliminate overlap</source>
        <translation>Remove overlaps</translation>
    </message>
    <message>
        <source>reverse check</source>
        <translation>Invert checks</translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Error item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time overlapped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zero duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration greater</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration less</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row spacing less than the set value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lines exceed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation lines exceed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original lines exceed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation exceed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original exceed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation less but has multi lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original less but has multi lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation has line less</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation has line exceed char(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original has line less</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original has line exceed char(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation word speed less</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation word speed exceed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original word speed less</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original word speed exceed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original or translation may misplaced</source>
        <translation>Original and translation may be swapped</translation>
    </message>
    <message>
        <source>Translation has duplicate characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original has duplicate characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation contains Chinese white spaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original contains Chinese white spaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation contains Latin white spaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original contains Latin white spaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>curPart</source>
        <translation>Current part</translation>
    </message>
    <message>
        <source>allPart</source>
        <translation>All parts</translation>
    </message>
    <message>
        <source>all</source>
        <translation>All</translation>
    </message>
    <message>
        <source>no tagged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Export failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the template successfully</source>
        <translation>Template changed.</translation>
    </message>
    <message>
        <source>%1 overlap(s) eliminated</source>
        <translation>%1 overlap(s) eliminated</translation>
    </message>
</context>
<context>
    <name>ChineseConversionDialog</name>
    <message>
        <source>Chinese conversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversion mode:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop converting?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert completed! %1 lines could not be converted.</source>
        <translation>Conversion finished. %1 lines could not be converted.</translation>
    </message>
    <message>
        <source>Convert completed!</source>
        <translation>Conversion finished.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Common</name>
    <message>
        <source>No(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Yes(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CommonFindReplaceDialog</name>
    <message>
        <source>Find/Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find content:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whole word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace selected text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace in all</source>
        <translation>Replace all</translation>
    </message>
</context>
<context>
    <name>CompressionParamsDialog</name>
    <message>
        <source>(Time range format)</source>
        <translation>Time ranges as start-end, e.g. 00:00:10,000-00:00:15,000 keeps seconds 10 to 15; several ranges are separated by &quot;;&quot;. Nothing after the dash means up to the end of the video.</translation>
    </message>
    <message>
        <source>Compression params</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_compressed</source>
        <translation>_compressed</translation>
    </message>
    <message>
        <source>video file</source>
        <translation>Video file</translation>
    </message>
    <message>
        <source>subtitle file</source>
        <translation>Subtitle file</translation>
    </message>
    <message>
        <source>Subtitle (*.srt *.ass *.ssa *.zvuml);;all files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>output file</source>
        <translation>Output file</translation>
    </message>
</context>
<context>
    <name>CompressionQueueDialog</name>
    <message>
        <source>Compression queue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set for all...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ABR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPU-2Pass</source>
        <translation>GPU two-pass</translation>
    </message>
    <message>
        <source>2Pass</source>
        <translation>Two-pass</translation>
    </message>
    <message>
        <source>CRF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep bitrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video bitrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kb/s</source>
        <translation>kb/s</translation>
    </message>
    <message>
        <source>Audio bitrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep video resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Misc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra args</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video codec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use avs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advertisement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Srt style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio normalize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shut down after completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum number of tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compressing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &quot;%1&quot; already exists!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio normalize, the range is 0-100.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The task is in progress.Please stop the task before removing it!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Want to remove the task?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The task is in progress.Please stop the task before clearing it!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Want to clear?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set video file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set subtitle file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set output path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set time range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The work is still running!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_compressed</source>
        <translation>_compressed</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; does not match to video!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match a subtitle for every video files?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please set video bit rate and audio bit rate!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please set video width and height!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start compressing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compression queue is completed, and the machine is about to shut down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancle</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Suppression completed, task %1 Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percent: %1%, cost: %2, remain: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass two</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compress completed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compress error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Want to stop?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConflictTermsDialog</name>
    <message>
        <source>Conflict terms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConsistencyCheckDialog</name>
    <message>
        <source>Consistency check description</source>
        <translation>Finds lines of a bilingual subtitle whose original texts are identical but were translated differently, so careless translation errors can be weeded out.</translation>
    </message>
    <message>
        <source>Consistency check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check completed, there are %1 error(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check completed, no errors</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContentPreviewDialog</name>
    <message>
        <source>Content Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text encoding:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system guesses that the file encoding is %1(it has been selected automatically). If you find a messy code, please try to manually select another code</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreateTasksForProjectDialog</name>
    <message>
        <source>Create tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temporarily not upload file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio/Video/Document files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encrypted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DeadLine</source>
        <translation>Deadline</translation>
    </message>
    <message>
        <source>Video and audio task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Document task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to remove the task?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please add at least one task!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating tasks...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only %1 of %2 tasks were created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create tasks successfully!</source>
        <translation>Tasks created.</translation>
    </message>
    <message>
        <source>Upload for %1...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomContentsDialog</name>
    <message>
        <source>Customize contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit punctuation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomGifLabel</name>
    <message>
        <source>CustomGifLabel</source>
        <translation>Loading</translation>
    </message>
</context>
<context>
    <name>CustomProgressDialog</name>
    <message>
        <source>CustomProgressDialog</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CutTask</name>
    <message>
        <source>Cannot write the subtitle part %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogEditPopupWindow</name>
    <message>
        <source>Dialog edit assistant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“ctrl+enter”Save and close the window，“alt+enter”Save and open the next line</source>
        <translation>Ctrl+Enter: save and close the window; Alt+Enter: save and open the next line</translation>
    </message>
</context>
<context>
    <name>DialogTextEdit</name>
    <message>
        <source>add to term library</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayShortcut</name>
    <message>
        <source>Common shortcut tips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right click prompt</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadTaskItemWidget</name>
    <message>
        <source>Start download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create the folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not on the server</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadTaskPopupWidget</name>
    <message>
        <source>Download Item</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Downloader</name>
    <message>
        <source>The server sent the range &quot;%1&quot; for a download that continues at byte %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server answered without the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection closed after %1 of %2 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server sent the download from https to %1</source>
        <translation>The server sent the download from https to %1</translation>
    </message>
    <message>
        <source>The server redirected the download too often</source>
        <translation>The server redirected the download too often</translation>
    </message>
</context>
<context>
    <name>DubbingContextDialog</name>
    <message>
        <source>DubbingContextDialog</source>
        <translation>Dubbing</translation>
    </message>
    <message>
        <source>Modify &gt;&gt;&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 1: set dubbing options</source>
        <translation>Step 1: Set dubbing options</translation>
    </message>
    <message>
        <source>Dub options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play dubbing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pronouncing Dict</source>
        <translation>Pronunciation dictionary</translation>
    </message>
    <message>
        <source>Relation Dict</source>
        <translation>Relation dictionary</translation>
    </message>
    <message>
        <source>Character list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press the P key to &quot;audition the original voice&quot;, press the Q key to &quot;audition dubbing&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dubbing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 2: Separate vocals from music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start separation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 3: automatically eliminate overlap</source>
        <translation>Step 3: Remove overlaps automatically</translation>
    </message>
    <message>
        <source>View </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View each</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>marked for modification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line gap ≤</source>
        <translation>Line gap ≤</translation>
    </message>
    <message>
        <source>2.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sec, move dialog</source>
        <translation>s: move the line</translation>
    </message>
    <message>
        <source>Dubbing duration/line spacing &gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>≤</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>adjust speed</source>
        <translation>adjust the speed</translation>
    </message>
    <message>
        <source>1.5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>extended screen display</source>
        <translation>show the line longer</translation>
    </message>
    <message>
        <source>Recheck</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The above methods cannot solve the overlapping issue, I need to drag and adjust it to fix the problem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings&gt;&gt;&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 4: composite export</source>
        <translation>Step 4: Export the dubbed video</translation>
    </message>
    <message>
        <source>Video path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use this subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bitrate:</source>
        <translation>Bitrate:</translation>
    </message>
    <message>
        <source>video_rate</source>
        <translation>Video bitrate</translation>
    </message>
    <message>
        <source>kb/s</source>
        <translation>kb/s</translation>
    </message>
    <message>
        <source>audio_rate</source>
        <translation>Audio bitrate</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KeepAspectRatio</source>
        <translation>Keep aspect ratio</translation>
    </message>
    <message>
        <source>Sound Weight:</source>
        <translation>Sound weight:</translation>
    </message>
    <message>
        <source>Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vocals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A weight of 1.0 maintains the original volume, a weight greater than 1.0 increases the volume,
 a weight less than 1.0 decreases the volume, and 0 is mute.</source>
        <translation>A weight of 1.0 keeps the original volume, a weight greater than 1.0 increases the volume,
a weight less than 1.0 decreases the volume, and 0 is mute.</translation>
    </message>
    <message>
        <source>Unable to obtain server configuration!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currently in dubbing, please operate later!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The dubbing text in line %1 is empty. Please correct it before dubbing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current dubbing status is not configured.Please click apply for dubbing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You do not have permission for this feature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dubbing duration cannot be 0!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorry, the current network connection is abnormal, please try again later!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order error, please try again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to generate voice dubbing data. Please check whether the language in the voice dubbing options is consistent with the text content!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio post processing failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dubbing terminated!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UserDefine</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>High: Video 1800K, Audio 192K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium and high: video 1500K, audio 128K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium: Video 1200K, Audio 96K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low: Video 600K, Audio 48K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original bit rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Calculation</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>DragSettings</source>
        <translation>Drag settings</translation>
    </message>
    <message>
        <source>settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current line moves between gaps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All lines move between gaps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input video file not found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle file not found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output file should not be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output file format is not supported, please edit it again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output file cannot be an input file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output file already exists, overwrite?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to parse input video file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synthesis output terminated!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>output file</source>
        <translation>Output file</translation>
    </message>
    <message>
        <source>Detect movable lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect adjustable speed lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect scalable video lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insoluble lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detecting ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Movable detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mobile undetected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 overlaps detected cannot be resolved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 adjustable speech speeds detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 extendable screen displays detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video file</source>
        <translation>Video file</translation>
    </message>
    <message>
        <source>subtitle file</source>
        <translation>Subtitle file</translation>
    </message>
    <message>
        <source>_dub_version</source>
        <translation>_dub_version</translation>
    </message>
    <message>
        <source>Font Not Exist:</source>
        <translation>Font not found:</translation>
    </message>
    <message>
        <source>Please first set the &quot;dubbing options&quot; and click on &quot;dubbing&quot; before conducting a trial listening</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please click on &quot;dubbing&quot; before conducting a trial listening</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detecting speed adjustable lines ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to detect the lines with adjustable speed. Please re detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your video is of dynamic frame rate and cannot be zoomed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detecting scalable video lines ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to detect the lines with scalable video. Please re detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overlap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No overlap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waitting Dub</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charactor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Has tagged dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No tagged dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi tagged dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specified dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>loading</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>translation</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>Some sound track configurations are invalid, please try again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;translation&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;original&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>total %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 sentences have been completed </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with %2 time overlaps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>filter character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_dub_audio</source>
        <translation>_dub_audio</translation>
    </message>
    <message>
        <source>Separating vocals from music ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice removal failed, please try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successful voice removal</source>
        <translation>Voice removed.</translation>
    </message>
    <message>
        <source>Replacing sound ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace success</source>
        <translation>Replaced.</translation>
    </message>
    <message>
        <source>Replace failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get dub language failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overlap detection is running, please try again later!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>%1 of %2 lines could not be dubbed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output folder %1 cannot be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DubbingDialogEdit</name>
    <message>
        <source>DubbingDialogEdit</source>
        <translation>Edit dubbing line</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialogue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dubbing options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to generate temporary dubbing file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DubbingItemWidget</name>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice actor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaking style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Similarity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.50</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.01-1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stability</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaking rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.1-N</source>
        <translation>0.1-N</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No dubbing required</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DubbingOptionsDialog</name>
    <message>
        <source>DubbingOptionsDialog</source>
        <translation>Dubbing options</translation>
    </message>
    <message>
        <source>Dubbing options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DubbingSelectDialog</name>
    <message>
        <source>DubbingSelectDialog</source>
        <translation>Choose dubbing</translation>
    </message>
    <message>
        <source>Do you want to dub the</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QPushButton {
	border: 1px solid #dddddd;
    border-radius:8px;
	min-width: 115px;
	min-height: 30px;
}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>translation</source>
        <translation>Translation</translation>
    </message>
</context>
<context>
    <name>DubbingWorker</name>
    <message>
        <source>Failed to detach audio. The input file is incorrect!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to detach audio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percent: %1%, cost: %2, remain: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synthetic output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create success</source>
        <translation>Created.</translation>
    </message>
    <message>
        <source>Create failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear voice</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportGraphicDialog</name>
    <message>
        <source>ExportGraphicDialog</source>
        <translation>Export graphic subtitle</translation>
    </message>
    <message>
        <source>index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>from</source>
        <translation>From</translation>
    </message>
    <message>
        <source>to</source>
        <translation>To</translation>
    </message>
    <message>
        <source>translated text</source>
        <translation>Translated text</translation>
    </message>
    <message>
        <source>original text</source>
        <translation>Original text</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Safety line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scaled border and shadow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PlayResX:</source>
        <translation>Script width:</translation>
    </message>
    <message>
        <source>PlayResY:</source>
        <translation>Script height:</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Style attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>Frame rate</translation>
    </message>
    <message>
        <source>Export Format</source>
        <translation>Export format</translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Clear)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(No modify)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame rate range is (0,1000)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export succ!</source>
        <translation>Exported.</translation>
    </message>
    <message>
        <source>Export fail!</source>
        <translation>Export failed.</translation>
    </message>
    <message>
        <source>Export cancel!</source>
        <translation>Export cancelled.</translation>
    </message>
    <message>
        <source>Processing: %1/%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is Running</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>Save Export file</source>
        <translation>Save exported file</translation>
    </message>
    <message>
        <source>Exporting, do you want to stop?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elapsed: %1, remain: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportMultiLangsDialog</name>
    <message>
        <source>Export multi languages</source>
        <translation>Language versions</translation>
    </message>
    <message>
        <source>File Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>content format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add Traditional Chinese version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>compress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep ass code for srt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text codec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Naming rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language code suffix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog dub prefix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>output dir</source>
        <translation>Output folder</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Video File Name + Language Code Suffix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project Name + Language Code Suffix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capital letters (e.g. EN CN)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lowercase letters (such as en cn)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice actor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Character]Voice actor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>untitled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SimpChinese</source>
        <translation>Simplified Chinese</translation>
    </message>
    <message>
        <source>TradChinese</source>
        <translation>Traditional Chinese</translation>
    </message>
    <message>
        <source>These files already exist in the output folder and will be replaced:
%1
Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output folder does not exist:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (the traditional Chinese conversion failed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These files could not be written:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No archiver &quot;%1&quot; was found; the files were kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archiver ended with code %1; the files were kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archiver stopped before it finished; the files were kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive could not be saved as %1; the files were kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These files are in the archive but could not be removed:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archiver could not be started; the files were kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive holds %1 of the %2 files; the files were kept.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExtendTimeDialog</name>
    <message>
        <source>ExtendTimeDialog</source>
        <translation>Extend time</translation>
    </message>
    <message>
        <source>set extend time</source>
        <translation>Add to the end of the selected lines</translation>
    </message>
    <message>
        <source>h:m:s,ms</source>
        <translation>h:m:s,ms</translation>
    </message>
    <message>
        <source>Notice:Add this value to axis end, avoid overlay</source>
        <translation>Note: an end never passes the next line&apos;s start</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FFmpeg</name>
    <message>
        <source>H264</source>
        <translation>H.264</translation>
    </message>
    <message>
        <source>H265</source>
        <translation>H.265</translation>
    </message>
    <message>
        <source>MPEG4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VP8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VP9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HuffYUV</source>
        <translation>HuffYUV</translation>
    </message>
    <message>
        <source>MPEG2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H263</source>
        <translation>H.263</translation>
    </message>
    <message>
        <source>FlashSV</source>
        <translation>Flash Screen Video</translation>
    </message>
    <message>
        <source>FlashSV2</source>
        <translation>Flash Screen Video 2</translation>
    </message>
    <message>
        <source>H263P</source>
        <translation>H.263+</translation>
    </message>
    <message>
        <source>MJPEG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RawVideo</source>
        <translation>Raw video</translation>
    </message>
    <message>
        <source>Cinepak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MSMPEG4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MSVideo1</source>
        <translation>Microsoft Video 1</translation>
    </message>
    <message>
        <source>XVID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SorensonVideo1</source>
        <translation>Sorenson Video 1</translation>
    </message>
    <message>
        <source>Prores422</source>
        <translation>ProRes 422</translation>
    </message>
    <message>
        <source>Prores422HQ</source>
        <translation>ProRes 422 HQ</translation>
    </message>
    <message>
        <source>Prores4444</source>
        <translation>ProRes 4444</translation>
    </message>
    <message>
        <source>AAC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OggVorbis</source>
        <translation>Ogg Vorbis</translation>
    </message>
    <message>
        <source>Opus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADPCM_MS</source>
        <translation>ADPCM Microsoft</translation>
    </message>
    <message>
        <source>PCM_ALAW</source>
        <translation>PCM A-law</translation>
    </message>
    <message>
        <source>PCM_MULAW</source>
        <translation>PCM mu-law</translation>
    </message>
    <message>
        <source>ADPCM_IMA_WAV</source>
        <translation>ADPCM IMA WAV</translation>
    </message>
    <message>
        <source>AMR_NB</source>
        <translation>AMR-NB</translation>
    </message>
</context>
<context>
    <name>FFmpegLaunch</name>
    <message>
        <source>AviSynth is not available on this system, so the script cannot be run: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FFmpegWork</name>
    <message>
        <source>Detecting volume...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean volume: %1dB, maximum volume: %2dB
</source>
        <translation>Mean volume: %1 dB, maximum volume: %2 dB
</translation>
    </message>
</context>
<context>
    <name>FileTransferNotifyDialog</name>
    <message>
        <source>FileTransferNotifyDialog</source>
        <translation>File transfer</translation>
    </message>
    <message>
        <source>Some errors occurred during transmission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileTransferPage</name>
    <message>
        <source>Uploading (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload finished (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download finished (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to delete?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to delete all?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overall upload progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overall download progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download tasks</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FindReplaceDialog</name>
    <message>
        <source>Template file (*.txt);;All files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find/Replace Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find content:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>Match option</source>
        <translation>Match options</translation>
    </message>
    <message>
        <source>Match translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Case sensitive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whole word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loop lookup</source>
        <translation>Wrap around</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use replace batch</source>
        <translation>Replace in batch</translation>
    </message>
    <message>
        <source>line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace selected text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace in selected rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace in all</source>
        <translation>Replace all</translation>
    </message>
    <message>
        <source>Select all pairs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add pair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove pair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save the template to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to clear?</source>
        <translation>Clear the list?</translation>
    </message>
</context>
<context>
    <name>GLWidget</name>
    <message>
        <source>Double-click to locate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GenerateBlankVideoProgressDialog</name>
    <message>
        <source>A blank video is being created, please wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blank Video</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GenerateDubVoiceActorDialog</name>
    <message>
        <source>GenerateDubVoiceActorDialog</source>
        <translation>Character list</translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time slot</source>
        <extracomment>column title</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Associated subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a character and press the A key to add the selected subtitle time period to the character
Select a character and press the S key to set the character to the selected subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound similarity ≥</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>% is considered the same character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recognition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>view</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character cannot be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current list contains the same character, please add again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current character has been referenced.  Are you sure you want to delete it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to download track time slice!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to save the character table?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extracting audio ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload audio ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identifying personas ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identifying character list in subtitles ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identification completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gen actor failure, unable to extract audio!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload audio fail!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload subtitle fail!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call doSpeakerDiarization fail!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaker diarization check error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to generate temporary directory!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to parse input video file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input video file does not contain an audio stream!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please set the video file first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error parsing video file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create slices failure!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create slices range error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identification terminated</source>
        <translation>Identification terminated</translation>
    </message>
</context>
<context>
    <name>GlobalSettings</name>
    <message>
        <source> is read only, please check!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GrabVideoSubtitleDialog</name>
    <message>
        <source>Grab video subtitle</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GrabVideoSubtitleWidget</name>
    <message>
        <source>Chinese (Simplified)&amp;English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese (Traditional)&amp;English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>French</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>German</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Russian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Danish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pashto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Albanian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Czech</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icelandic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Irish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Malaysian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kazakh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sinhalese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swahili</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welsh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maltese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filipino</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Azerbaijani</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serbian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bengali</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bosnian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kyrgyz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Macedonian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Persian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hindi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mongolian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marathi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nepali</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Telugu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thai</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tajik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uighur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Urdu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uzbek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tamil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kannada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Somali</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag the player to find a longer and higher marquee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag and drop an area around this subtitle that should not be too large or too small. Too large an area is slow to identify and easy to misidentify. Too small an area may lead to missing recognition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When picking up the subtitle color, you need to enlarge the image to the maximum. Use the color picker to select the middle part of the subtitle text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recognition mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill current start time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill current end time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>back step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>next step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_AI grab</source>
        <translation>_AI grab</translation>
    </message>
    <message>
        <source>Identification end time must be greater than start time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please check the selected rect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to perform orc identification detection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading video frames %1%...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compressing subtitle images...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generating subtitle file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The work has finished, subtitle file generated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The video does not exists.</source>
        <translation>The video does not exist.</translation>
    </message>
    <message>
        <source>The video has open failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error, there are no grabbed subtitle images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error, failed to generate compressed file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ocr error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The work has been interrupted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write the subtitle file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No subtitles were recognised.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The subtitle of intelligent recognition screen is in progress. Please wait patiently. If you want to force manual stop, the consumed subtitle recognition time cannot be refunded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service stop confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Insufficient account quota</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your account has been disabled and cannot be used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Open Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Select Subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Pick Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Recognize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The area you selected is too small to be recognized.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please open a video file first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currently performing screen recognition, whether to stop?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuideSubWidget</name>
    <message>
        <source>[Title]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Describe]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link1&gt;&gt;</source>
        <translation>Link 1 &gt;&gt;</translation>
    </message>
    <message>
        <source>Link2&gt;&gt;</source>
        <translation>Link 2 &gt;&gt;</translation>
    </message>
</context>
<context>
    <name>HideDialogSettingDialog</name>
    <message>
        <source>Hide dialog setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable hide dialogs for duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Image2AssPage</name>
    <message>
        <source>omission</source>
        <translation>The content is too long and is cut off here; &quot;copy text&quot; copies all of it.</translation>
    </message>
    <message>
        <source>image size should be not too large</source>
        <translation>Avoid large pictures: keep the target size below the script&apos;s PlayResX × PlayResY (384x288 by default, or as set in the style manager).</translation>
    </message>
    <message>
        <source>Image2AssPage</source>
        <translation>Image to ass</translation>
    </message>
    <message>
        <source>image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>picture size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>target size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>data size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a file or a directory, or simply drag n drop files in the window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>copy text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>picture is two big</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unsupport picture format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>image file</source>
        <translation>Image file</translation>
    </message>
    <message>
        <source>Text has been copied.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportFileDialog</name>
    <message>
        <source>New Project</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input engineering information</source>
        <translation>Enter the project&apos;s information</translation>
    </message>
    <message>
        <source>Swap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project File Name:</source>
        <translation>Project file name:</translation>
    </message>
    <message>
        <source>SavePosition:</source>
        <translation>Save to:</translation>
    </message>
    <message>
        <source>Original language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>option</source>
        <translation>Option</translation>
    </message>
    <message>
        <source>ASS Subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SRT Subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>every line as a dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>empty lines split dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one translation and one original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one original and one translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>text with a timestamp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style Template</source>
        <translation>Style template</translation>
    </message>
    <message>
        <source>convert to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contains subtitle style information. You can also adjust the style of subtitle position, font, size, etc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contains only the timeline and caption content, unable to adjust the caption position, font, font size, and other styles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>input:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text encoding:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>untitled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open_text</source>
        <translation>Open text</translation>
    </message>
    <message>
        <source>The system guesses that the file encoding is %1(it has been selected automatically). If you find a messy code, please try to manually select another code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(omitted...)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The project name cannot contain &quot;/&quot;, and cannot be &quot;.&quot; or &quot;..&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportGraphicSubtitlePreviewDialog</name>
    <message>
        <source>ImportGraphicSubtitlePreviewDialog</source>
        <translation>Graphic subtitle preview</translation>
    </message>
    <message>
        <source>index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>from</source>
        <translation>From</translation>
    </message>
    <message>
        <source>to</source>
        <translation>To</translation>
    </message>
    <message>
        <source>subtitle text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please login!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation canceled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing: %1/%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recognition gave no text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save the recognised subtitles.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportParameterExtDialog</name>
    <message>
        <source>ImportParameterExtDialog</source>
        <translation>Import settings</translation>
    </message>
    <message>
        <source>Subtitle FrameRate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InputLockPasswordDialog</name>
    <message>
        <source>input play password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password cannot be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is incorrect. Please re-enter it!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InputPlayPasswordDialog</name>
    <message>
        <source>play password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your play password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The video key could not be read. Please try again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InputTemplateNameDialog</name>
    <message>
        <source>Input Template Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter the template name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The template name cannot be empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Template names cannot exceed 50 characters, please check.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InsertMultiLinesDialog</name>
    <message>
        <source>Insert multi lines</source>
        <translation>Insert several lines</translation>
    </message>
    <message>
        <source>Insert Position:</source>
        <translation>Insert:</translation>
    </message>
    <message>
        <source>behind</source>
        <translation>after</translation>
    </message>
    <message>
        <source>before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line count:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set duration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default subtitle content:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fill blank</source>
        <translation>Leave empty</translation>
    </message>
    <message>
        <source>fill order</source>
        <translation>Number the lines</translation>
    </message>
    <message>
        <source>   Do not fill in any subtitles</source>
        <translation>   The new lines have no text</translation>
    </message>
    <message>
        <source>   Namely, fill in &quot;1 blank timeline&quot;</source>
        <translation>   Filled in as &quot;1 blank timeline&quot;</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Inspector</name>
    <message>
        <source>Dialog</source>
        <translation>Inspector</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JumpTimeDialog</name>
    <message>
        <source>Jump to Specify Time</source>
        <translation>Go to time</translation>
    </message>
    <message>
        <source>Please enter the specified time:</source>
        <translation>Enter the time:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LanguageSupportDialog</name>
    <message>
        <source>View all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a language name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accent</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListenRecordDialog</name>
    <message>
        <source>Listen record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>back 3s</source>
        <translation>Back 3 s</translation>
    </message>
    <message>
        <source>back 1s</source>
        <translation>Back 1 s</translation>
    </message>
    <message>
        <source>play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>forward 1s</source>
        <translation>Forward 1 s</translation>
    </message>
    <message>
        <source>forward 3s</source>
        <translation>Forward 3 s</translation>
    </message>
    <message>
        <source>speed</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Clear after export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ESC focus to enter the player, </source>
        <translation>Esc: focus the player. </translation>
    </message>
    <message>
        <source>more shortcut keys.</source>
        <translation>More shortcut keys</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Are you sure to clear?</source>
        <translation>Clear the text?</translation>
    </message>
    <message>
        <source>Text file (*.txt);;all files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>video file</source>
        <translation>Video file</translation>
    </message>
</context>
<context>
    <name>ListenRecordPage</name>
    <message>
        <source>ListenRecordPage</source>
        <translation>Listen record</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>back 3s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>back 1s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>forward 1s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>forward 3s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tag</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>speed</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>0.5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.75</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>subtitle</source>
        <translation>Subtitle</translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CancelTag</source>
        <translation>Cancel tag</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Play/Pause</translation>
    </message>
    <message>
        <source>StopVideo</source>
        <translation>Stop video</translation>
    </message>
    <message>
        <source>ForwardOneSecond</source>
        <translation>Forward one second</translation>
    </message>
    <message>
        <source>ForwardThreeSecond</source>
        <translation>Forward three seconds</translation>
    </message>
    <message>
        <source>BackwardOneSecond</source>
        <translation>Back one second</translation>
    </message>
    <message>
        <source>BackwardThreeSecond</source>
        <translation>Back three seconds</translation>
    </message>
    <message>
        <source>PlayerDoubleSpeed</source>
        <translation>Double speed</translation>
    </message>
    <message>
        <source>PlayerHalveSpeed</source>
        <translation>Half speed</translation>
    </message>
    <message>
        <source>PlayerNormalSpeed</source>
        <translation>Normal speed</translation>
    </message>
    <message>
        <source>VolumeUp</source>
        <translation>Volume up</translation>
    </message>
    <message>
        <source>VolumeDown</source>
        <translation>Volume down</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SaveSubtitle</source>
        <translation>Save subtitles</translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FindNext</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>FocusOnPlayer</source>
        <translation>Focus on the player</translation>
    </message>
    <message>
        <source>FocusOnText</source>
        <translation>Focus on the text</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Save project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>text language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Please select the file save directory and enter a file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input video file not found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save subtitles to local successfully</source>
        <translation>Subtitles saved on this computer.</translation>
    </message>
    <message>
        <source>Subtitle modified by other application, reload?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File to modify, save it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The project you opened in %1 has been modified. Do you want to save it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual dictation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dictation is complete before you can reel, do you want to enter the reeling interface?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dictation and reeling can only be edited after completion, do you want to enter the editing interface?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video file</source>
        <translation>Video file</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoadFrameInfoProgressDialog</name>
    <message>
        <source>Video frame index in progress, please wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip, give up frame by frame fast forward function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File couldn&apos;t be opened</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoadingFrame</name>
    <message>
        <source>LoadingFrame</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>text</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>LocateLineDialog</name>
    <message>
        <source>Locate Line</source>
        <translation>Go to line</translation>
    </message>
    <message>
        <source>Please enter the serial number:</source>
        <translation>Enter the line number:</translation>
    </message>
    <message>
        <source>Do not close this window after positioning</source>
        <translation>Keep this window open</translation>
    </message>
    <message>
        <source>Locate</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoginButton</name>
    <message>
        <source>Not Login</source>
        <translation>Not logged in</translation>
    </message>
    <message>
        <source>My account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account recharge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart translate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log out</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoginDialog</name>
    <message>
        <source>login</source>
        <translation>Login</translation>
    </message>
</context>
<context>
    <name>LookupWordDialog</name>
    <message>
        <source>Lookup Dialog</source>
        <translation>Look up word</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Looking up...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>system message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Function guidance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axis process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AI grab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AI translate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual dictation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual time proofread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart dubbing subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time proofread subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text to speech</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spleeter Gui</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Must be a contracted translator to use this feature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You do not have permission for this feature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are dubbing. Do you want to close the project and stop dubbing?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to close?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>uploading</source>
        <translation>Uploading</translation>
    </message>
    <message>
        <source>compressing</source>
        <translation>Compressing</translation>
    </message>
    <message>
        <source>downloading</source>
        <translation>Downloading</translation>
    </message>
    <message>
        <source>dubbing</source>
        <translation>Dubbing</translation>
    </message>
    <message>
        <source>You still have file in %1. Are you sure you want to close the software?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You should log in first. Log in?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save after logged out, are you sure to log out?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The project %1 could not be opened: it is not a file that can be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be saved: what was changed is lost when the program ends.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindowClass</name>
    <message>
        <source>MainWindow</source>
        <translation>Zorvue</translation>
    </message>
    <message>
        <source>start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>subtitle edit</source>
        <translation>Subtitle edit</translation>
    </message>
    <message>
        <source>online process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file transfer</source>
        <translation>File transfer</translation>
    </message>
    <message>
        <source>video making</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManualTimeProofreadWidget</name>
    <message>
        <source>video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>subtitle</source>
        <translation>Subtitle</translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop play range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play front 500ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play back 500ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play head 500ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play tail 500ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play from range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advance range left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delay range right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locate axis flag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Submit modification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add dialog for waves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectrum mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absorb switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide long duration dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eliminate subtitle overlap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>drag align after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axis enlarge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axis narrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generating waves...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axis horizontal scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axis vertical scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input video file not found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export completed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate waves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio track %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waveform generation failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your sound/video is large, it will take a long time to generate, please wait patiently!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waveform is being generated, Please wait!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>extract audio failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waveform generation success</source>
        <translation>Waveform generated.</translation>
    </message>
    <message>
        <source>Spectrum generation failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi-line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge single</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge multi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove line breaks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge identical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;MoveTime</source>
        <translation>&amp;Move time</translation>
    </message>
    <message>
        <source>&amp;SplitSubtitle</source>
        <translation>S&amp;plit line</translation>
    </message>
    <message>
        <source>Fps conversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>23.976FPS to 25FPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>25FPS to 23.976FPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust row spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SubtitleEdit</source>
        <translation>Subtitle editing</translation>
    </message>
    <message>
        <source>&amp;NewBefore</source>
        <translation>New line &amp;before</translation>
    </message>
    <message>
        <source>&amp;NewAfter</source>
        <translation>New line &amp;after</translation>
    </message>
    <message>
        <source>&amp;Insert multi lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;CancelTag</source>
        <translation>&amp;Cancel tag</translation>
    </message>
    <message>
        <source>&amp;NextTag</source>
        <translation>&amp;Next tag</translation>
    </message>
    <message>
        <source>&amp;LastTag</source>
        <translation>&amp;Previous tag</translation>
    </message>
    <message>
        <source>&amp;ClearTime</source>
        <translation>Clear &amp;time</translation>
    </message>
    <message>
        <source>&amp;ClearContent</source>
        <translation>C&amp;lear content</translation>
    </message>
    <message>
        <source>ToolOption</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>&amp;SortByStartTime</source>
        <translation>Sort by &amp;start time</translation>
    </message>
    <message>
        <source>&amp;SortByEndTime</source>
        <translation>Sort by &amp;end time</translation>
    </message>
    <message>
        <source>&amp;SortByContent</source>
        <translation>Sort by &amp;content</translation>
    </message>
    <message>
        <source>Scroll lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CancelTag</source>
        <translation>Cancel tag</translation>
    </message>
    <message>
        <source>VideoPlay</source>
        <translation>Video playback</translation>
    </message>
    <message>
        <source>&amp;GotoSubtitleStartTime</source>
        <translation>Go to line &amp;start</translation>
    </message>
    <message>
        <source>&amp;GotoSubtitleEndTime</source>
        <translation>Go to line &amp;end</translation>
    </message>
    <message>
        <source>&amp;PlaySubtitleTime</source>
        <translation>&amp;Play line</translation>
    </message>
    <message>
        <source>&amp;StopSubtitleTime</source>
        <translation>S&amp;top line</translation>
    </message>
    <message>
        <source>&amp;IncSpeed10</source>
        <translation>&amp;Faster by 10%</translation>
    </message>
    <message>
        <source>&amp;DecSpeed10</source>
        <translation>&amp;Slower by 10%</translation>
    </message>
    <message>
        <source>&amp;DoubleSpeed</source>
        <translation>&amp;Double speed</translation>
    </message>
    <message>
        <source>&amp;HalveSpeed</source>
        <translation>&amp;Half speed</translation>
    </message>
    <message>
        <source>&amp;NormalSpeed</source>
        <translation>N&amp;ormal speed</translation>
    </message>
    <message>
        <source>Full screen/Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;HideControl</source>
        <translation>&amp;Hide controls</translation>
    </message>
    <message>
        <source>Split dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a wave range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle file not loaded!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The project you opened in %1 has been modified. Do you want to save it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual time proofread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please open the project first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing can only be done after the axis is completed. Do you want to enter the editing interface?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video file</source>
        <translation>Video file</translation>
    </message>
    <message>
        <source>subtitle file</source>
        <translation>Subtitle file</translation>
    </message>
    <message>
        <source>This project file has been deleted. Please &quot;save the project&quot; to the new directory!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This video file has been deleted and cannot be used normally!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle modified by other application, your modifications will be lost, reload?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle modified by other application, reload?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Play/Pause</translation>
    </message>
    <message>
        <source>StopVideo</source>
        <translation>Stop video</translation>
    </message>
    <message>
        <source>ForwardOneSecond</source>
        <translation>Forward one second</translation>
    </message>
    <message>
        <source>ForwardOneFrame</source>
        <translation>Forward one frame</translation>
    </message>
    <message>
        <source>BackwardOneSecond</source>
        <translation>Back one second</translation>
    </message>
    <message>
        <source>BackwardOneFrame</source>
        <translation>Back one frame</translation>
    </message>
    <message>
        <source>PlaySubtitleTime</source>
        <translation>Play line</translation>
    </message>
    <message>
        <source>StopSubtitleTime</source>
        <translation>Stop line</translation>
    </message>
    <message>
        <source>PlayRange</source>
        <translation>Play range</translation>
    </message>
    <message>
        <source>GotoSubtitleStartTime</source>
        <translation>Go to line start</translation>
    </message>
    <message>
        <source>GotoSubtitleEndTime</source>
        <translation>Go to line end</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SaveSubtitle</source>
        <translation>Save subtitles</translation>
    </message>
    <message>
        <source>Tag/cancelTag</source>
        <translation>Tag/Cancel tag</translation>
    </message>
    <message>
        <source>MergeDialogs</source>
        <translation>Merge lines</translation>
    </message>
    <message>
        <source>Fill start time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill end time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align next dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NewAfterWithVideoTime</source>
        <translation>New line after, at the video time</translation>
    </message>
</context>
<context>
    <name>MatchedTermDialog</name>
    <message>
        <source>Auto copy term translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close matched term</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matched terms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In the &quot;Translation&quot; input box, press &quot;Ctrl+Number&quot; to copy and paste the term translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in the &quot;Original text&quot; input box, press &quot;Ctrl+Number&quot; to copy and paste the term original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Append to translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert to cursor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target term</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm term</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>MediaTool</name>
    <message>
        <source>mkv attachment extract success.</source>
        <translation>MKV attachments extracted.</translation>
    </message>
    <message>
        <source>mkv attachment extract failure!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not extracted: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MergeSubtitleDialog</name>
    <message>
        <source>The next subtitle does not start from 0 and does not need to be offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The next subtitle starts from 0 and needs to be offset based on the video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle (*.srt *.ass *.ssa *.zvuml);;all files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The duration of the video %1 cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language direction of the project file you added is different from the previous one. Please check!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These files could not be read and were left out:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The merged file %1 could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>zvu</source>
        <translation>Zorvue</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>clickView</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Open task</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessagePopup</name>
    <message>
        <source>view more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read all</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MixOptionDialog</name>
    <message>
        <source>Mix option</source>
        <translation>Mix options</translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left subtitle up</source>
        <translation>Left subtitle on top</translation>
    </message>
    <message>
        <source>Left subtitle down</source>
        <translation>Left subtitle below</translation>
    </message>
    <message>
        <source>Selection of left</source>
        <translation>Left subtitle text</translation>
    </message>
    <message>
        <source>Selection of right</source>
        <translation>Right subtitle text</translation>
    </message>
    <message>
        <source>Times</source>
        <translation>Times from</translation>
    </message>
    <message>
        <source>Mix mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MixSubtitleDialog</name>
    <message>
        <source>Mix Subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left compare content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right compare content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No subtitle loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy ass code -&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy -&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;- Copy ass code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;- Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle diff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start time diff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time diff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be read as subtitles:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original: %1 Translation: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No subtitle file is loaded on this side.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current file is a ZVUML project file. If it is saved, the Part information will be lost. Are you sure to save it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be written:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save successfully.</source>
        <translation>Saved.</translation>
    </message>
    <message>
        <source>Copy a line before pasting it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The line cannot be split into empty pieces.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge to single</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge to multi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please load both subtitle files!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>untitled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MixSubtitleTextEditDialog</name>
    <message>
        <source>Dialog text edit</source>
        <translation>Edit line text</translation>
    </message>
    <message>
        <source>Translation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MkvToMp4Dialog</name>
    <message>
        <source>Mkv to mp4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop the video file here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add mkv/mp4 file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It&apos;s a mkv file, convert?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It&apos;s already a mp4 file, no need to convert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It&apos;s not a mkv or mp4 file, can&apos;t be converted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to stop?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert completed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert failed!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MotionHandler</name>
    <message>
        <source>The number of feature points is too low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tracking data cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MpvWidget</name>
    <message>
        <source>File no longer exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume: %0%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deinterlacing: %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion Interpolation: %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File does not exist</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NetDiskDownloadFileDialog</name>
    <message>
        <source>Download to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File size: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 disk remaining space: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a dir</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NetDiskUploadFileDialog</name>
    <message>
        <source>Please select a file or folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to NetDisk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewProjectDialog</name>
    <message>
        <source>new project</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>untitled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists. Would you like to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project File Name:</source>
        <translation>Project file name:</translation>
    </message>
    <message>
        <source>ASS Subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SRT Subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style Template</source>
        <translation>Style template</translation>
    </message>
    <message>
        <source>Contains subtitle style information. You can also adjust the style of subtitle position, font, size, etc</source>
        <translation>Holds styles: position, font, size and more can be set</translation>
    </message>
    <message>
        <source>Contains only the timeline and caption content, unable to adjust the caption position, font, font size, and other styles</source>
        <translation>Holds only times and texts: no position, font or size</translation>
    </message>
    <message>
        <source>Built-in Subtitle Type:</source>
        <translation>Subtitle type:</translation>
    </message>
    <message>
        <source>Translation language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line count:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SavePosition:</source>
        <translation>Save to:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewStyleTemplateDialog</name>
    <message>
        <source>New template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New style template name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name must not be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is already a same template!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This name cannot be used for a template.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OffsetTimeDialog</name>
    <message>
        <source>OffsetTimeDialog</source>
        <translation>Move time</translation>
    </message>
    <message>
        <source>Offset mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New start time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset start time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset target</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alter current line</source>
        <translation>Current line</translation>
    </message>
    <message>
        <source>alter following lines(including selected)</source>
        <translation>This line and all following lines</translation>
    </message>
    <message>
        <source>alter all lines</source>
        <translation>All lines</translation>
    </message>
    <message>
        <source>alter lines between tags</source>
        <translation>Lines between tags</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>Subtitles visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitles hidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Muted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unmuted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed: %0x</source>
        <translation>Speed: %0x</translation>
    </message>
</context>
<context>
    <name>PlayerControlDialog</name>
    <message>
        <source>Player control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time update</source>
        <translation>Time update (ms)</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio track</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PopupDownloadTaskItemWidget</name>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PopupUploadTaskItemWidget</name>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PostilItemWidget</name>
    <message>
        <source>delete(Alt+Del)</source>
        <translation>Delete (Alt+Del)</translation>
    </message>
</context>
<context>
    <name>PostilManagerDialog</name>
    <message>
        <source>Postil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Postil(F2)</source>
        <translation>Add postil (F2)</translation>
    </message>
    <message>
        <source>save postil(F12)</source>
        <translation>Save postils (F12)</translation>
    </message>
    <message>
        <source>close(Esc)</source>
        <translation>Close (Esc)</translation>
    </message>
    <message>
        <source>Move cursor in the text edit: long press &quot;↑ or ↓&quot;</source>
        <translation>Move between postils: hold &quot;↑&quot; or &quot;↓&quot; in the text box</translation>
    </message>
    <message>
        <source>Are you sure to remove the postil?</source>
        <translation>Remove this postil?</translation>
    </message>
    <message>
        <source>Comments have been modified, do you want to save?</source>
        <translation>The postils have changed. Save them?</translation>
    </message>
</context>
<context>
    <name>PrepareAITransDialog</name>
    <message>
        <source>Start generating captions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AI translate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accent:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep sentences long before translation to 
improve translation accuracy. However, 
after translation, it is necessary to manually 
re - break the sentence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cost AI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View how to get AI value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The video has been intelligently translated, and this task is free</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I have read and accepted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AI explanation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;font color=&quot;#ff4844&quot;&gt;It will cost when upload repeatedly.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start translate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please login!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please input a task name!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please check your accent settings!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please accept the AI explanation!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please check the &quot;Intelligent Transcription Service Agreement&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whether this task is free could not be learnt from the service</source>
        <translation>Whether this task is free could not be learnt from the service</translation>
    </message>
    <message>
        <source>The task was not created: the service gave no task id.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The task was not created: the service did not answer in time.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrependAppendDialog</name>
    <message>
        <source>Prepend append</source>
        <translation>Prepend / append text</translation>
    </message>
    <message>
        <source>Add text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy original leading ass code to translation</source>
        <translation>Copy the original&apos;s leading ASS codes to the translation</translation>
    </message>
    <message>
        <source>Copy translation leading ass code to original</source>
        <translation>Copy the translation&apos;s leading ASS codes to the original</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prepend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Append</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProjectDialog</name>
    <message>
        <source>projects</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>project name</source>
        <translation>Project name</translation>
    </message>
    <message>
        <source>modified time</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>operation</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>online</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the project?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The project file does not exist. The project cannot be loaded.
 Do you want to delete this record?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProjectManage</name>
    <message>
        <source>Temp file found, use it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Events attributes error, please fix!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The project file has no subtitles,
 please click Add a new line to start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is read only, save to a backup?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save subtitles to local failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorry, the project file is corrupted, parse failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The subtitle format you opened is incorrect!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is a zvuml file, and the file is newer, open it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is a zvuml file, and the file is older, open it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>untitled.zvuml</source>
        <translation>untitled.zvuml</translation>
    </message>
    <message>
        <source>Please create the project first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>blank time axis %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save subtitles to local successfully</source>
        <translation>Subtitles saved on this computer.</translation>
    </message>
    <message>
        <source>Save subtitles to local failed, please save another writable file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PronouncingDictionaryDialog</name>
    <message>
        <source>Associated dictionary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pronunciation dictionary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>word count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dictionary name cannot be empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is already a dictionary with the same name, please rename it!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please name the dictionary first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current pronunciation dictionary is empty. Do you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Success.</source>
        <translation>Exported.</translation>
    </message>
    <message>
        <source>Import failed, dictionary file data is corrupt</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PronouncingDictionaryEditDialog</name>
    <message>
        <source>example: 组织关系</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>example: zu 3 - zhi 1 - guan 1 - xi 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>example: 然后</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>example: ㄖㄢˊㄏㄡˋ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>example: 合成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>example: ゴ&apos;ウセ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>example: tomato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>example: təˈmeɪtoʊ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>example: WHO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>example: W H O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>say-as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese Pinyin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese phonetic symbols</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japanese kana</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IPA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>digits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fraction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>telephone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>PronouncingDictionaryEditDialog</source>
        <translation>Edit pronunciation dictionary</translation>
    </message>
    <message>
        <source>type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>words</source>
        <translation>Words</translation>
    </message>
    <message>
        <source>content</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save. Word cannot be empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save. The dictionary already contains the same word.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PronouncingDictionaryRelationDialog</name>
    <message>
        <source>PronouncingDictionaryRelationDialog</source>
        <translation>Pronunciation dictionaries</translation>
    </message>
    <message>
        <source>Pronunciation dictionary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dictionary name cannot be empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is already a dictionary with the same name, please rename it!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please name the dictionary first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removing the dictionary will only cancel the association between the dictionary and this line, and will not delete it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PunctFilterSettingDialog</name>
    <message>
        <source>PunctFilterSettingDialog</source>
        <translation>Punctuation filter</translation>
    </message>
    <message>
        <source>original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>translation</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace the following punctuation in the sentence</source>
        <translation>Replace these punctuation marks inside a sentence</translation>
    </message>
    <message>
        <source>with</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>space</source>
        <translation>space(s)</translation>
    </message>
    <message>
        <source>Hide the following punctuation at the end of the sentence</source>
        <translation>Hide these punctuation marks at the end of a sentence</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>French</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Russian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>German</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Danish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Czech</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Greek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Poland</source>
        <translation>Polish</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thai</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hindi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Malay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mongolian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tibetan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uyghur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Urdu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Persian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Khmer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laothian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burmese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tagalog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tamil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tajik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kazak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sinhala</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bengali</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uzbek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kyrgyz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nepalese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Azerbaijani</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gujarati</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Galician</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Telugu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icelandic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Punjabi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kannada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Macedonian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bosnian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Malayalam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Georgian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serbian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swahili</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Somali</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basque</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Javanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pushtu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Albanian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Irish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maltese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welsh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marathi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese Taiwan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese Hong Kong SAR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Portuguese Brasileiro</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>Cu&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>translation error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>low fault</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dictation errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>timeline error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minority language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>default tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hard subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lyrics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cropping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sensitive words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mistranslation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>misrepresentation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>syntax error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>miss translating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>formal error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>punctuation Abuse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>broken sentences are not reasonable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character length is not compliant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mishear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mislisten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inaccurate timeline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>timeline overlap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>english</source>
        <translation>English</translation>
    </message>
    <message>
        <source>french</source>
        <translation>French</translation>
    </message>
    <message>
        <source>spanish</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>russian</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>korean</source>
        <translation>Korean</translation>
    </message>
    <message>
        <source>japanese</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>Don&apos;t remind me again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The current content will consume the %1 character limit of the account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current content will consume %1 minutes of the account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data is emppty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>No dubbing required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not configured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>waitting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dubbing</source>
        <translation>Dubbing</translation>
    </message>
    <message>
        <source>dub finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current content needs to consume %1 character quota, but the account quota is %2 character quota. The quota is insufficient. Please go to the recharge center to recharge.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current content takes %1 minutes, but the account quota is %2 minutes. The quota is insufficient. Please go to the recharge center to recharge.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When the original or translated language 
is &quot;Chinese&quot;, &quot;Japanese&quot; and &quot;Korean&quot;, 
the system will distinguish half width and 
full width characters for statistics. 
By default, two half angles are counted 
as one character, and the number of 
characters is rounded up.
If it is set to 1, it means that half width 
and full width are not distinguished, and 
they are calculated as 1 character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After closing, you can also click 
&quot;Show matched term&quot; in &quot;Smart base&quot; 
to open it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReplaceAudioDialog</name>
    <message>
        <source>Replace audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please input file path!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace completed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace error.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RowSpacingAdjustDialog</name>
    <message>
        <source>Adjust row spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame rate assistant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame rate description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display modified rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 row(s) modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame rate is %1 fps, the duration of a frame is %2 ms.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveManageDialog</name>
    <message>
        <source>Save now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>revert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Snap name cannot be empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to restore to the current version?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>recovery was successful</source>
        <translation>Recovered.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingPage</name>
    <message>
        <source>version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>upgrade</source>
        <translation>Upgrade</translation>
    </message>
    <message>
        <source>High DPI scaling mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(need restared)</source>
        <translation>(needs a restart)</translation>
    </message>
    <message>
        <source>Subtitle shaping mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(simple mode is fast, complex is slow, and the effect is better)</source>
        <translation>(simple is fast; complex is slower and looks better)</translation>
    </message>
    <message>
        <source>User data path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open log dir</source>
        <translation>Open log folder</translation>
    </message>
    <message>
        <source>Open archive dir</source>
        <translation>Open archive folder</translation>
    </message>
    <message>
        <source>Clear web cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player render option</source>
        <translation>Player renderer</translation>
    </message>
    <message>
        <source>Frame step number</source>
        <translation>Frames per step</translation>
    </message>
    <message>
        <source>Player hardware decode</source>
        <translation>Hardware decoding in the player</translation>
    </message>
    <message>
        <source>Ignore track ass inline dialog</source>
        <translation>Ignore inline ASS lines when tracking</translation>
    </message>
    <message>
        <source>Dialog track mode</source>
        <translation>Line tracking</translation>
    </message>
    <message>
        <source>advance</source>
        <translation>earlier</translation>
    </message>
    <message>
        <source>delay</source>
        <translation>later</translation>
    </message>
    <message>
        <source>algin time</source>
        <translation>Align time</translation>
    </message>
    <message>
        <source>Auto goto next dialog when fill end time</source>
        <translation>Go to the next line after filling in the end time</translation>
    </message>
    <message>
        <source>Use Audio PTS</source>
        <translation>Use audio timestamps (PTS)</translation>
    </message>
    <message>
        <source>Double-click the timeline to mount the subtitle accurately(this function can only be used after &quot;building video index&quot; when opening video)</source>
        <translation>Double-clicking the timeline places the line accurately (after &quot;building video index&quot; when the video opens)</translation>
    </message>
    <message>
        <source>blank time</source>
        <translation>Blank time</translation>
    </message>
    <message>
        <source>Press input edit to pause</source>
        <translation>Pause the video while typing in the text box</translation>
    </message>
    <message>
        <source>Confirm when remove dialogs</source>
        <translation>Confirm before removing lines</translation>
    </message>
    <message>
        <source>Show tip when time offset</source>
        <translation>Show a tip when times are moved</translation>
    </message>
    <message>
        <source>Player subtitle rendered time interval</source>
        <translation>Player subtitle refresh interval</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CJK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Half-width characters count as one Full-width character</source>
        <translation>half-width characters count as one full-width character</translation>
    </message>
    <message>
        <source>When the subtitle time is adjusted on the axis panel, the player does not follow the playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>about us</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Contact text</source>
        <translation>Questions and suggestions are welcome through the feedback page of your account.</translation>
    </message>
    <message>
        <source>copyright info</source>
        <translation>Copyright © the Zorvue authors. All rights reserved.</translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto scale according to resolution ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn off scaling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn on scaling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track the shortest dialog</source>
        <translation>Track the shortest line</translation>
    </message>
    <message>
        <source>Track the longest dialog</source>
        <translation>Track the longest line</translation>
    </message>
    <message>
        <source>There is no new version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current time of video is T, press the shortcut key, and the time of the timeline is T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QQ number has been copied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SubtitleFile</source>
        <translation>Subtitle file</translation>
    </message>
    <message>
        <source>SaveSubtitle</source>
        <translation>Save subtitles</translation>
    </message>
    <message>
        <source>OpenSubtitle</source>
        <translation>Open subtitles</translation>
    </message>
    <message>
        <source>CloseSubtitle</source>
        <translation>Close subtitles</translation>
    </message>
    <message>
        <source>ExportSubtitle</source>
        <translation>Export subtitles</translation>
    </message>
    <message>
        <source>ExportMultiSubtitle</source>
        <translation>Export several subtitles</translation>
    </message>
    <message>
        <source>AppendSubtitle</source>
        <translation>Append subtitles</translation>
    </message>
    <message>
        <source>SubtitleEdit</source>
        <translation>Subtitle editing</translation>
    </message>
    <message>
        <source>NewBefore</source>
        <translation>New line before</translation>
    </message>
    <message>
        <source>NewAfter</source>
        <translation>New line after</translation>
    </message>
    <message>
        <source>NewAfterWithVideoTime</source>
        <translation>New line after, at the video time</translation>
    </message>
    <message>
        <source>InsertMultiLines</source>
        <translation>Insert several lines</translation>
    </message>
    <message>
        <source>MergeDialogs</source>
        <translation>Merge lines</translation>
    </message>
    <message>
        <source>Merge dialogs multi line</source>
        <translation>Merge lines, keeping each on its own line</translation>
    </message>
    <message>
        <source>Merge identical</source>
        <translation>Merge identical lines</translation>
    </message>
    <message>
        <source>MergeWithPrevDialog</source>
        <translation>Merge with the previous line</translation>
    </message>
    <message>
        <source>MergeWidthNextDialog</source>
        <translation>Merge with the next line</translation>
    </message>
    <message>
        <source>FocusTranslationEdit</source>
        <translation>Focus the translation box</translation>
    </message>
    <message>
        <source>FocusOriginalEdit</source>
        <translation>Focus the original box</translation>
    </message>
    <message>
        <source>FocusSubtitleTable</source>
        <translation>Focus the subtitle table</translation>
    </message>
    <message>
        <source>Fill start time</source>
        <translation>Fill in the start time</translation>
    </message>
    <message>
        <source>Fill end time</source>
        <translation>Fill in the end time</translation>
    </message>
    <message>
        <source>Align next dialog</source>
        <translation>Align the next line</translation>
    </message>
    <message>
        <source>SplitSubtitle</source>
        <translation>Split line</translation>
    </message>
    <message>
        <source>AxisSplitSubtitle</source>
        <translation>Split line at the axis flag</translation>
    </message>
    <message>
        <source>AlignCurrent</source>
        <translation>Align the current line</translation>
    </message>
    <message>
        <source>AlignAfter</source>
        <translation>Align the following lines</translation>
    </message>
    <message>
        <source>AlignAll</source>
        <translation>Align all lines</translation>
    </message>
    <message>
        <source>AlignBetween</source>
        <translation>Align lines between tags</translation>
    </message>
    <message>
        <source>MoveTime</source>
        <translation>Move time</translation>
    </message>
    <message>
        <source>ExtendTime</source>
        <translation>Extend time</translation>
    </message>
    <message>
        <source>Tag/cancelTag</source>
        <translation>Tag / remove tag</translation>
    </message>
    <message>
        <source>NextTag</source>
        <translation>Next tag</translation>
    </message>
    <message>
        <source>LastTag</source>
        <translation>Previous tag</translation>
    </message>
    <message>
        <source>Postil</source>
        <translation>Postil</translation>
    </message>
    <message>
        <source>PrevDialog</source>
        <translation>Previous line</translation>
    </message>
    <message>
        <source>NextDialog</source>
        <translation>Next line</translation>
    </message>
    <message>
        <source>ClearTime</source>
        <translation>Clear time</translation>
    </message>
    <message>
        <source>ClearContent</source>
        <translation>Clear text</translation>
    </message>
    <message>
        <source>Clear original</source>
        <translation>Clear the original</translation>
    </message>
    <message>
        <source>Clear translation</source>
        <translation>Clear the translation</translation>
    </message>
    <message>
        <source>Clear ass code</source>
        <translation>Clear ASS codes</translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FindNext</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locate dialog</source>
        <translation>Go to line</translation>
    </message>
    <message>
        <source>Locate dialog by index</source>
        <translation>Go to line by number</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prepend append</source>
        <translation>Prepend / append text</translation>
    </message>
    <message>
        <source>Ass style apply</source>
        <translation>Apply ASS style</translation>
    </message>
    <message>
        <source>VideoPlay</source>
        <translation>Video playback</translation>
    </message>
    <message>
        <source>OpenVideo</source>
        <translation>Open video</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PlayRange</source>
        <translation>Play range</translation>
    </message>
    <message>
        <source>StopVideo</source>
        <translation>Stop video</translation>
    </message>
    <message>
        <source>ForwardOneSecond</source>
        <translation>Forward 1 second</translation>
    </message>
    <message>
        <source>ForwardThreeSecond</source>
        <translation>Forward 3 seconds</translation>
    </message>
    <message>
        <source>BackwardOneSecond</source>
        <translation>Back 1 second</translation>
    </message>
    <message>
        <source>BackwardThreeSecond</source>
        <translation>Back 3 seconds</translation>
    </message>
    <message>
        <source>GotoSubtitleStartTime</source>
        <translation>Go to the line&apos;s start time</translation>
    </message>
    <message>
        <source>GotoSubtitleEndTime</source>
        <translation>Go to the line&apos;s end time</translation>
    </message>
    <message>
        <source>PlaySubtitleTime</source>
        <translation>Play the line&apos;s time</translation>
    </message>
    <message>
        <source>StopSubtitleTime</source>
        <translation>Stop at the line&apos;s end</translation>
    </message>
    <message>
        <source>ForwardOneFrame</source>
        <translation>Forward 1 frame</translation>
    </message>
    <message>
        <source>BackwardOneFrame</source>
        <translation>Back 1 frame</translation>
    </message>
    <message>
        <source>ForwardFrames</source>
        <translation>Forward several frames</translation>
    </message>
    <message>
        <source>BackwardFrames</source>
        <translation>Back several frames</translation>
    </message>
    <message>
        <source>ForwardOneKeyFrame</source>
        <translation>Forward 1 key frame</translation>
    </message>
    <message>
        <source>BackwardOneKeyFrame</source>
        <translation>Back 1 key frame</translation>
    </message>
    <message>
        <source>IncSpeed10</source>
        <translation>Speed up by 10%</translation>
    </message>
    <message>
        <source>DecSpeed10</source>
        <translation>Slow down by 10%</translation>
    </message>
    <message>
        <source>DoubleSpeed</source>
        <translation>Double speed</translation>
    </message>
    <message>
        <source>HalveSpeed</source>
        <translation>Half speed</translation>
    </message>
    <message>
        <source>NormalSpeed</source>
        <translation>Normal speed</translation>
    </message>
    <message>
        <source>VolumeUp</source>
        <translation>Volume up</translation>
    </message>
    <message>
        <source>VolumeDown</source>
        <translation>Volume down</translation>
    </message>
    <message>
        <source>ToolOption</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>CCProcess</source>
        <translation>CC process</translation>
    </message>
    <message>
        <source>SortByStartTime</source>
        <translation>Sort by start time</translation>
    </message>
    <message>
        <source>SortByEndTime</source>
        <translation>Sort by end time</translation>
    </message>
    <message>
        <source>SortByContent</source>
        <translation>Sort by text</translation>
    </message>
    <message>
        <source>Ass effect edit</source>
        <translation>Edit ASS effects</translation>
    </message>
    <message>
        <source>Content check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spelling check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KeyPress [%1] cannot be assigned: shortcuts are stored separated by &quot;;&quot;.</source>
        <translation>[%1] cannot be a shortcut: shortcuts are stored separated by &quot;;&quot;.</translation>
    </message>
    <message>
        <source>KeyPress [%1] cannot be stored as a shortcut.</source>
        <translation>[%1] cannot be stored as a shortcut.</translation>
    </message>
    <message>
        <source>assign</source>
        <translation>Assign</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>reset all</source>
        <translation>Reset all</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KeyPress [%1] Conflict with [%2].</source>
        <translation>[%1] is already the shortcut of [%2].</translation>
    </message>
    <message>
        <source>assign success</source>
        <translation>Assigned.</translation>
    </message>
    <message>
        <source>remove success</source>
        <translation>Removed.</translation>
    </message>
</context>
<context>
    <name>SetupLockPasswordDialog</name>
    <message>
        <source>setup lock password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>confirm password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password cannot be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password and confirmation password are inconsistent!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShortcutKeyNotifyDialog</name>
    <message>
        <source>ShortcutKeyNotifyDialog</source>
        <translation>Shortcut keys</translation>
    </message>
    <message>
        <source>Next dialog</source>
        <translation>Next line</translation>
    </message>
    <message>
        <source>Previous dialog</source>
        <translation>Previous line</translation>
    </message>
    <message>
        <source>Focus to subtitle</source>
        <translation>Focus the subtitle list</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus into input box</source>
        <translation>Focus the text box</translation>
    </message>
    <message>
        <source>Press &quot;Enter&quot; on the subtitle list</source>
        <translation>Press &quot;Enter&quot; in the subtitle list</translation>
    </message>
    <message>
        <source>Switches up and down subtitles</source>
        <translation>Move to the line above or below</translation>
    </message>
    <message>
        <source>Long press &quot;↑ or ↓&quot;</source>
        <translation>Hold &quot;↑&quot; or &quot;↓&quot;</translation>
    </message>
    <message>
        <source>More shortcut</source>
        <translation>More shortcuts</translation>
    </message>
</context>
<context>
    <name>SmartDubbing</name>
    <message>
        <source>video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>subtitle</source>
        <translation>Subtitle</translation>
    </message>
    <message>
        <source>Currently in dubbing, please operate later!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video file</source>
        <translation>Video file</translation>
    </message>
    <message>
        <source>Failed to save %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle modified by other application, reload?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The project you opened in %1 has been modified. Do you want to save it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart dubbing subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to remove selected dialogs?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No again(you can turn on in settings)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SmartTranslateDialog</name>
    <message>
        <source>SmartTranslateDialog</source>
        <translation>Smart translation</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>promote</source>
        <translation>Subtitles for every screen, in every language</translation>
    </message>
    <message>
        <source>copyright</source>
        <translation>Copyright © the Zorvue authors. All rights reserved.</translation>
    </message>
    <message>
        <source>Initializing page layout...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpleeterGuiPage</name>
    <message>
        <source>Separation of human voice and music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Play range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start separation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mix of voice, music, and video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>subtitle</source>
        <translation>Subtitle</translation>
    </message>
    <message>
        <source>output</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>music</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>voice</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>video file</source>
        <translation>Video file</translation>
    </message>
    <message>
        <source>audio file</source>
        <translation>Audio file</translation>
    </message>
    <message>
        <source>subtitle file</source>
        <translation>Subtitle file</translation>
    </message>
    <message>
        <source>output file</source>
        <translation>Output file</translation>
    </message>
    <message>
        <source>Use this version of music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use this version of voice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separating vocals from music ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separation completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replacing sound ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace success</source>
        <translation>Replaced.</translation>
    </message>
    <message>
        <source>Please select at least one track for synthesis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output file cannot be empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synthesis failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synthesis success</source>
        <translation>Synthesized.</translation>
    </message>
</context>
<context>
    <name>SpleeterHelper</name>
    <message>
        <source>Failed to upload audio file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server failed to detach accompaniment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to download accompany</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to download vocal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percent: %1%, cost: %2, remain: %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SplitSubtitleDialog</name>
    <message>
        <source>SplitSubtitleDialog</source>
        <translation>Split subtitle</translation>
    </message>
    <message>
        <source>Split when enter</source>
        <translation>Split at Enter</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SrtStyleEditDialog</name>
    <message>
        <source>left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>center</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>top</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>Srt style editor</source>
        <translation>SRT style</translation>
    </message>
    <message>
        <source>Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Border</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Border Size</source>
        <translation>Border size</translation>
    </message>
    <message>
        <source>Border color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shadow color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal align</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical align</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Letter spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Margin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartPageWidget</name>
    <message>
        <source>Related tutorials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AI translate subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract voice from audio and video to generate subtitles and translate them into new subtitles
Video source language : 72 languages, including Chinese, English, Japanese,and Korean, with over 110 accents.%1View all%2
Target translation language : More than 140 languages, including Chinese, English, Japanese,and Korean.%3View all%4</source>
        <translation>Extract voice from audio and video to generate subtitles and translate them into new subtitles
Video source language: 72 languages, including Chinese, English, Japanese and Korean, with over 110 accents.%1View all%2
Target translation language: More than 140 languages, including Chinese, English, Japanese and Korean.%3View all%4</translation>
    </message>
    <message>
        <source>AI grab subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract text from the video screen to generate subtitles and translate them into new subtitles
Original video language : 64 languages, including Chinese, English, Japanese,and Korean.%1View all%2
Target translation language : More than 140 languages, including Chinese, English, Japanese,and Korean.%3View all%4</source>
        <translation>Extract text from the video screen to generate subtitles and translate them into new subtitles
Original video language: 64 languages, including Chinese, English, Japanese and Korean.%1View all%2
Target translation language: More than 140 languages, including Chinese, English, Japanese and Korean.%3View all%4</translation>
    </message>
    <message>
        <source>Time proofread subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically align subtitle scripts with video voice time and generate a timeline
Supported languages : 73 languages, including Chinese, English, Japanese,and Korean.%1View all%2</source>
        <translation>Automatically align subtitle scripts with video voice time and generate a timeline
Supported languages: 73 languages, including Chinese, English, Japanese and Korean.%1View all%2</translation>
    </message>
    <message>
        <source>Smart dubbing subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Perform AI dubbing for subtitle files with a timeline, and automatically align sound and picture
Supported languages : 73 languages, including Chinese, English, Japanese,and Korean, with over 110 accents.%1View all%2</source>
        <translation>Perform AI dubbing for subtitle files with a timeline, and automatically align sound and picture
Supported languages: 73 languages, including Chinese, English, Japanese and Korean, with over 110 accents.%1View all%2</translation>
    </message>
    <message>
        <source>Manual dictation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Using artificial methods to listen to the voices in the video and write corresponding subtitles is suitable for scenes with high requirements such as high professionalism in the video, or high dialect and noise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual time proofread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manually align subtitle scripts with video vocals, suitable for intelligent subtitle generation, and accurately calibrate the timeline after intelligent scrolling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axis process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accurately and quickly adjust the time axis through sound waveform/spectrum diagram, suitable for intelligent subtitle generation and accurate calibration of the time axis after intelligent scrolling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Professional subtitle editing function, which can modify, translate, and produce dubbing scripts for subtitles. It supports modifying subtitle styles, annotation, marking, and online synchronization/highlighting of terms in multi-person collaboration mode. It supports various error correction functions, import and export of various subtitle formats, and import and export of non-linear editing software files such as Premier/Final Cut/Edius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text to speech</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speech synthesis is performed on subtitle manuscripts, and SRT subtitles and audio files are exported to facilitate the production of images based on sound duration in the later stage. If you need to customize personalized sounds or reproduce sounds, please contact us through the contact information at the bottom of the official website.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Official website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accompaniment separation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By utilizing powerful artificial intelligence technology to separate vocal and background music, and supporting mixing with new sound files, it is suitable for secondary creation of videos, songs, and more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>use ai to make subtitle</source>
        <translation>Make subtitles with AI</translation>
    </message>
    <message>
        <source>add timeline and subtitles</source>
        <translation>Add times and subtitles</translation>
    </message>
    <message>
        <source>edit subtitle style</source>
        <translation>Edit subtitle styles</translation>
    </message>
    <message>
        <source>export and make video</source>
        <translation>Export and make a video</translation>
    </message>
    <message>
        <source>edit subtitle with ass</source>
        <translation>Edit subtitles with ASS</translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>login</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>logout</source>
        <translation>Log out</translation>
    </message>
    <message>
        <source>You can use the following functions according to your guidance</source>
        <translation>Follow the guide to use these functions</translation>
    </message>
    <message>
        <source>openFile</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>open file to quick start</source>
        <translation>Open a file to start quickly</translation>
    </message>
    <message>
        <source>prev</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>nth page</source>
        <translation>Page 1</translation>
    </message>
    <message>
        <source>next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Function guidance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tutorial + FAQ</source>
        <translation>Tutorials and FAQ</translation>
    </message>
    <message>
        <source>no prev page.</source>
        <translation>This is the first page.</translation>
    </message>
    <message>
        <source>no next page.</source>
        <translation>This is the last page.</translation>
    </message>
    <message>
        <source>%1th page</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>video or subtitle file</source>
        <translation>Video or subtitle file</translation>
    </message>
</context>
<context>
    <name>StatisticsDialog</name>
    <message>
        <source>Add video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charged duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CharsWithSpaces</source>
        <translation>Characters with spaces</translation>
    </message>
    <message>
        <source>CharsWithoutSpaces</source>
        <translation>Characters without spaces</translation>
    </message>
    <message>
        <source>Paragraphs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AsianChars</source>
        <translation>Asian characters</translation>
    </message>
    <message>
        <source>Add audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compute statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charged rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export csv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some counts of %1 could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compute statistics for %1/%2...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StylePreviewDialog</name>
    <message>
        <source>Style preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your current subtitle is SRT. You can only edit the ASS style by converting to ASS. After selecting the ASS style template, the conversion is performed for you:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style template:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original sample</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StyleSettingDialog</name>
    <message>
        <source>(No modify)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>view</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Style attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Clear)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StyleTemplateComboBox</name>
    <message>
        <source>(Preview...)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep original style</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubMatch</name>
    <message>
        <source>ImageMiss</source>
        <translation>Picture missing</translation>
    </message>
    <message>
        <source>AudioMiss</source>
        <translation>Audio missing</translation>
    </message>
</context>
<context>
    <name>SubTaskEditDialog</name>
    <message>
        <source>Sub task edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub task name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The task name should not be empty!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubUnitWidget</name>
    <message>
        <source>minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>row</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubtitleAxisPanel</name>
    <message>
        <source>Double-click to modify current dialog time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubtitleConvertBatchDialog</name>
    <message>
        <source>Subtitle convert batch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text codec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Frame rate:</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output dir</source>
        <translation>Output folder</translation>
    </message>
    <message>
        <source>Add directory</source>
        <translation>Add folder</translation>
    </message>
    <message>
        <source>Add file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep ass code</source>
        <translation>Keep ASS tags</translation>
    </message>
    <message>
        <source>Retain Empty Line</source>
        <translation>Keep empty lines</translation>
    </message>
    <message>
        <source>Export multi languages</source>
        <translation>Export each language</translation>
    </message>
    <message>
        <source>Offset timeline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the original format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Premiere Pro Xml Native Sequence(*.xml)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add subtitle file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to remove?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to clear?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output dir is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source subtitle type and destination are same!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output folder %1 cannot be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing %1 / %2...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These output files already exist:
%1
Replace them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not of the source format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not be read or parsed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not be written:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not replaced:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Written under another name, as an earlier file of the run had the same name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversion completed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversion failed! Please select the correct source format.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubtitleEditPage</name>
    <message>
        <source>project</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>subtitle and video</source>
        <translation>Subtitle and video</translation>
    </message>
    <message>
        <source>cloud</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>new_project</source>
        <translation>New</translation>
    </message>
    <message>
        <source>open_project</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>save_project</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>open_subtitle</source>
        <translation>Subtitle</translation>
    </message>
    <message>
        <source>append_subtitle</source>
        <translation>Append</translation>
    </message>
    <message>
        <source>open_text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>open_blank_video</source>
        <translation>Blank</translation>
    </message>
    <message>
        <source>open_video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>close_video</source>
        <translation>Close video</translation>
    </message>
    <message>
        <source>cloud_info</source>
        <translation>Cloud info</translation>
    </message>
    <message>
        <source>cloud_file</source>
        <translation>Cloud files</translation>
    </message>
    <message>
        <source>cloud info</source>
        <translation>Cloud info</translation>
    </message>
    <message>
        <source>upload to cloud</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>zvu</source>
        <translation>Zorvue</translation>
    </message>
    <message>
        <source>Remove project</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Create Project</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>My task</source>
        <translation>Tasks</translation>
    </message>
    <message>
        <source>Export versions</source>
        <translation>Languages</translation>
    </message>
    <message>
        <source>Subtitle partition</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Unit conversion</source>
        <translation>Units</translation>
    </message>
    <message>
        <source>Customer service</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>background: transparent;border:none;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>offline task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>00:00:00,000/00:00:00,000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>000000/000000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>back 3s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>back 1s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>forward 1s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>forward 3s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the SRT subtitle style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jump to video specified time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hide/show subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>play control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>align current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>align after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>align all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fill start time</source>
        <translation>Fill start time</translation>
    </message>
    <message>
        <source>fill end time</source>
        <translation>Fill end time</translation>
    </message>
    <message>
        <source>srt font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video auto seek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>track dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>query words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>change case</source>
        <translation>Change case</translation>
    </message>
    <message>
        <source>Selection translate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese conversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AI recognize Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AI listening</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AI time proofread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart Dubbing</source>
        <translation>Smart dubbing</translation>
    </message>
    <message>
        <source>AI translate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>evaluation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>complete translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to</source>
        <translation>To</translation>
    </message>
    <message>
        <source>End time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AB loop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special symbols</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcut key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rapid video make</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dub</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart correct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project Infomation</source>
        <translation>Project information</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove line breaks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swap translation original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swap Show Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CancelTag</source>
        <translation>Cancel tag</translation>
    </message>
    <message>
        <source>Tag manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locate by index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CC process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dont display punctuation</source>
        <translation>Don&apos;t display punctuation</translation>
    </message>
    <message>
        <source>Merge single</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge multi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align to play time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust row spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge identical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extend Time</source>
        <translation>Extend time</translation>
    </message>
    <message>
        <source>Split subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fps conversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick align frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display overlap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear ass code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video mask edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image to ass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style setting help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axis horizontal scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axis vertical scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop play range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play front 500ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play back 500ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play head 500ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play tail 500ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play from range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advance range left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delay range right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locate axis flag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Submit modification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add dialog for waves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectrum mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absorb switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide long duration dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eliminate subtitle overlap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>drag align after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto commit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto add dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next line after committed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generating waves...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syllable consistency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clone sound track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart dubbing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spelling check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words highlight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consistency check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load cloud term bases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load local term bases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create local term base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract placeholders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace placeholders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage cloud term bases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show matched term</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terms check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loaded term bases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add term</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit term</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove term</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search terms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>project file path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Subtitle Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Subtitle Encoding:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle Information:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;subtitle empty&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;video empty&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video duration: %1 Subtitle duration: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1year%2month%3day </source>
        <translation>%1-%2-%3 </translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original: %1 | Translation: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation:   %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The task could not be saved before logging out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insufficient account quota</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recharge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Got it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your account has been disabled and cannot be used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A subtitle has been loaded, are you sure to close?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The duration of the video cannot be read!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network abnormal, please try again later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AI translating...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please load a video file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame to frame ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please login!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The dictation could not be written to the work folder!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It&apos;s a mask ass style, edit? Click No to edit normal ass style.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is detected that Ruby text is set in the original text.If you want to modify the original content here, the original Ruby text will be cleared and need to be reset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directly modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to ruby editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current function only supports offline mode, please save as offline project!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation failed. The caption is locked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle file not loaded!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your account does not have permission to edit this task.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are no longer a participant in this task and cannot submit your work.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You should log in first. Log in?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please check the shot change before using this function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>time lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>content lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original text %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation text %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please make sure video loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio track %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dubbing overlap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart dubbing can only be performed after opening subtitles!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorry, the current network connection is abnormal, please try again later!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please open the video file before using this feature!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to obtain server configuration!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dubbing too short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export XML subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export completed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>untitled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished searching the document!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t find content!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complete %1 replacements.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to clear originals?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to clear translations?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete failed! Online tasks should have at least one line of subtitles per Part.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Good</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to remove selected dialogs?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No again(you can turn on in settings)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are dubbing. Do you want to close the project and stop dubbing?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The subtitle has modified, save?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The project you opened in %1 has been modified. Do you want to save it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to close the project?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project has deleted.</source>
        <translation>Project closed.</translation>
    </message>
    <message>
        <source>The blank video could not be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save subtitles to local failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter frame rate dialog box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the frame rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text has no lines to import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new project will close the current project. Do you want to save the unsaved content?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Have you loaded the video and need to close it after using blank video?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorry, the project file is corrupted, parse failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The subtitle format you opened is incorrect!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cover same name styles?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>subtitle file</source>
        <translation>Subtitle file</translation>
    </message>
    <message>
        <source>Please create a new project before adding subtitles!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Captions/project files cannot be loaded until the online task is currently loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to close the current task and load it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close and load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video or subtitle file</source>
        <translation>Video or subtitle file</translation>
    </message>
    <message>
        <source>You can not open a subtitle in a online project.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>text file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video file</source>
        <translation>Video file</translation>
    </message>
    <message>
        <source>Sorry, this project file has been associated with online tasks, and language direction modification is not supported!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current is ass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current is srt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert to srt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert to ass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total %1 line of subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are no longer a participant in this task and cannot load the task.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temp file found, use it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The task is in process and cannot be edited!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching Zvuml...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetch Zvuml failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The temporary copy is gone, the task&apos;s file from the server is used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetch Zvuml successfully</source>
        <translation>Project fetched.</translation>
    </message>
    <message>
        <source>AI translate completed, need translate batch?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no target language, extract failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace completed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The frame time, relative to the start and end time of the current caption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press the upper key head to continue to increase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>The video file is not loaded!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The results have been copied to the system clipboard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is an error in your video frame, please use the &quot;video suppression&quot; function to re suppress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AlignCurrent</source>
        <translation>Align this line</translation>
    </message>
    <message>
        <source>AlignAfter</source>
        <translation>Align this and later lines</translation>
    </message>
    <message>
        <source>AlignAll</source>
        <translation>Align all lines</translation>
    </message>
    <message>
        <source>Frame Step align subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waves mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shot change detection can only be performed with video images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detecting shot change, please wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred in detection. Please try again later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detection completed, %1 shot changes detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export text subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export graphic subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current version is %1. Welcome to use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This project file has been deleted. Please &quot;save the project&quot; to the new directory!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This video file has been deleted and cannot be used normally!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle modified by other application, your modifications will be lost, reload?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle modified by other application, reload?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After conversion, the style data will lost, are you sure to convert?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep ass code</source>
        <translation>Keep ASS tags</translation>
    </message>
    <message>
        <source>Translation language should be none!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current content is not editable!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select rows needed converted!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilingual subtitles can only be converted to Chinese if the original or translated text contains Chinese, or if the original text is Chinese, please click the lower left corner to switch languages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PlayResX:%1 PlayResY:%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PlayResX: %1   PlayResY: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pushing subtitles to server...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Push subtitles successfully</source>
        <translation>Subtitles pushed.</translation>
    </message>
    <message>
        <source>Check that your network has been restored, editing content can be properly synchronized to the cloud!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Push subtitles failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorry, the current network connection is abnormal! If you click ok, we will continue to try to synchronize with the server and inform you that the synchronization is successful when the network recovers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>initial data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start time</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>end time</source>
        <translation>End time</translation>
    </message>
    <message>
        <source>start-end line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 subtitles have been selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorry, the sequence number you entered does not correspond to the subtitle!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi-line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SubtitleEdit</source>
        <translation>Subtitle editing</translation>
    </message>
    <message>
        <source>&amp;NewBefore</source>
        <translation>New line &amp;before</translation>
    </message>
    <message>
        <source>&amp;NewAfter</source>
        <translation>New line &amp;after</translation>
    </message>
    <message>
        <source>&amp;Insert multi lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;SplitSubtitle</source>
        <translation>S&amp;plit line</translation>
    </message>
    <message>
        <source>merge subtitles</source>
        <translation>Merge subtitles</translation>
    </message>
    <message>
        <source>&amp;MoveTime</source>
        <translation>&amp;Move time</translation>
    </message>
    <message>
        <source>&amp;Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;CancelTag</source>
        <translation>&amp;Cancel tag</translation>
    </message>
    <message>
        <source>&amp;NextTag</source>
        <translation>&amp;Next tag</translation>
    </message>
    <message>
        <source>&amp;LastTag</source>
        <translation>&amp;Previous tag</translation>
    </message>
    <message>
        <source>&amp;ClearTime</source>
        <translation>Clear &amp;time</translation>
    </message>
    <message>
        <source>&amp;ClearContent</source>
        <translation>C&amp;lear content</translation>
    </message>
    <message>
        <source>ToolOption</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>&amp;CCProcess</source>
        <translation>&amp;CC process</translation>
    </message>
    <message>
        <source>&amp;SortByStartTime</source>
        <translation>Sort by &amp;start time</translation>
    </message>
    <message>
        <source>&amp;SortByEndTime</source>
        <translation>Sort by &amp;end time</translation>
    </message>
    <message>
        <source>&amp;SortByContent</source>
        <translation>Sort by &amp;content</translation>
    </message>
    <message>
        <source>Scroll lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ass Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>postil</source>
        <translation>Postil</translation>
    </message>
    <message>
        <source>MultiTag</source>
        <translation>Several tags</translation>
    </message>
    <message>
        <source>VideoPlay</source>
        <translation>Video playback</translation>
    </message>
    <message>
        <source>&amp;GotoSubtitleStartTime</source>
        <translation>Go to line &amp;start</translation>
    </message>
    <message>
        <source>&amp;GotoSubtitleEndTime</source>
        <translation>Go to line &amp;end</translation>
    </message>
    <message>
        <source>&amp;PlaySubtitleTime</source>
        <translation>&amp;Play line</translation>
    </message>
    <message>
        <source>&amp;StopSubtitleTime</source>
        <translation>S&amp;top line</translation>
    </message>
    <message>
        <source>&amp;IncSpeed10</source>
        <translation>&amp;Faster by 10%</translation>
    </message>
    <message>
        <source>&amp;DecSpeed10</source>
        <translation>&amp;Slower by 10%</translation>
    </message>
    <message>
        <source>&amp;DoubleSpeed</source>
        <translation>&amp;Double speed</translation>
    </message>
    <message>
        <source>&amp;HalveSpeed</source>
        <translation>&amp;Half speed</translation>
    </message>
    <message>
        <source>&amp;NormalSpeed</source>
        <translation>N&amp;ormal speed</translation>
    </message>
    <message>
        <source>Full screen/Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;HideControl</source>
        <translation>&amp;Hide controls</translation>
    </message>
    <message>
        <source>AI grab subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>recognize image subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame to frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>machine translate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>machine translate batch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input video file not found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alter current line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alter following lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alter all lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alter lines between tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>23.976FPS to 25FPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>25FPS to 23.976FPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Has tagged dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No tagged dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi tagged dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translated dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No translated dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Has annotation dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No annotation dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specified dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>total %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1~%2row</source>
        <translation>Rows %1 to %2</translation>
    </message>
    <message>
        <source>The task could not be saved before taking the server&apos;s changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term remark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term objection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The term base file could not be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You opened a non-tbx term base, please save as a tbx file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The term base file could not be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The termbase file already exists!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close term base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export term base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh term base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a term base!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[%1] : Add term successfully</source>
        <translation>[%1]: term added</translation>
    </message>
    <message>
        <source>Add term successfully</source>
        <translation>Term added.</translation>
    </message>
    <message>
        <source>Modify term successfully</source>
        <translation>Term changed.</translation>
    </message>
    <message>
        <source>Remove term successfully</source>
        <translation>Term removed.</translation>
    </message>
    <message>
        <source>Please select texts!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no term bases in smart base!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a wave range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video duration: %1 /Subtitle duration: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate waves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your sound/video is large, it will take a long time to generate, please wait patiently!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waveform is being generated, Please wait!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>extract audio failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waveform generation success</source>
        <translation>Waveform generated.</translation>
    </message>
    <message>
        <source>Spectrum generation failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waveform generation failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to upload audio to server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The video file does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The video file read error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to extract audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select a video file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Will you only upload audio?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &quot;%1&quot; upload failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your task &quot;%1&quot; has failed for AI generating,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>,We have not deducted your fee.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your task &quot;%1&quot; has failed for compress,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your task &quot;%1&quot; has failed for AI generating, upload error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your task &quot;%1&quot; has failed for AI generating.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AI generate finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The target language is unspecified, please specify!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The original text is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please load subtitle files before using &apos;Machine Translation&apos;!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please clear the translation before translating!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word loop up not supported in no translation subtitle!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to submit the part?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Submitting, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Submit failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The part has been submit successfully!</source>
        <translation>The part has been submitted.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Go to task detail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 edges were left in place: their lines would be shorter than one frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The translation service returned no text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk is full: the autosave copy of the project is no longer written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No video was made: the project could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Push subtitles failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another member has changed %1 on the server since your changes to it, which are not on the server yet.
Take their version (your changes stay in the autosave copy), or push yours over theirs?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take their version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Push my version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The upload of &quot;%1&quot; failed: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upload error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your task &quot;%1&quot; has failed for AI generating, upload error: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 edge was left in place: its line would be shorter than one frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 subtitle has been selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This line is too long to edit here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[…] Only the start of this line is shown: it has %1 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening this file needs about %1 of memory, but only %2 is free. Nothing was opened; close other programs and try again.</source>
        <translation>Opening this file needs about %1 of memory, but only %2 is free. Nothing was opened; close other programs and try again.</translation>
    </message>
    <message>
        <source>Opening subtitles ...</source>
        <translation>Opening subtitles ...</translation>
    </message>
</context>
<context>
    <name>SubtitleExportDialog</name>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text codec:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle prefix export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Frame rate:</translation>
    </message>
    <message>
        <source>keep ass</source>
        <translation>Keep ASS tags</translation>
    </message>
    <message>
        <source>Original Translate Separate</source>
        <translation>Original and translation in separate files</translation>
    </message>
    <message>
        <source>Style template:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Combined into one part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retain Empty Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset end time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate Alignments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timecode offset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TV Standard:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Standard:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line Wrap Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max char per row:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By subtitle file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By video file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last export path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISO 6937-2 (Latin/Western Europe)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISO 8859-5 (Cyrillic)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISO 8859-6 (Arabic)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISO 8859-7 (Greek)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISO 8859-8 (Hebrew)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>23.976 fps (non-standard, STL24.01)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24 fps (non-standard, STL24.01)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>25 fps (STL25.01)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>29.97 fps (non-dropframe, STL30.01)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>29.97 fps (dropframe, STL30.01)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30 fps (STL30.01)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level-1 teletext</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level-2 teletext</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically wrap long lines (ASS)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically wrap long lines (Balanced)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort if any lines are too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip lines that are too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SubRip(*.srt)</source>
        <translation>SubRip (*.srt)</translation>
    </message>
    <message>
        <source>Advanced Sub Station Alpha(*.ass)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text(*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>CSV(*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>WebVtt(*.vtt)</source>
        <translation>WebVTT (*.vtt)</translation>
    </message>
    <message>
        <source>Spruce STL(*.stl)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MicroDVD(*.sub)</source>
        <translation>MicroDVD (*.sub)</translation>
    </message>
    <message>
        <source>Avid Caption(*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ulead Video Studio(*.utf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EBU Tech 3264(*.stl)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You Tube sbv(*.sbv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script File(*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZVU(*.zvuml)</source>
        <translation>Project (*.zvuml)</translation>
    </message>
    <message>
        <source>export XML sequence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Final Cut Pro Xml(*.xml)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Final Cut Pro Xml 1.9(*.fcpxml)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TTML(*.ttml)</source>
        <translation>TTML (*.ttml)</translation>
    </message>
    <message>
        <source>Premiere Pro XML + PRTL(*.xml)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Premiere Pro Xml Native Sequence(*.xml)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edius Xml + ETL(*.xml)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EBU-TT-D(*.ttml)</source>
        <translation>EBU-TT-D (*.ttml)</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Final Cut Pro XML cannot be written at %1 frames per second.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n of the part files already exist and will be replaced. Continue?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Exporting titles...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 cannot be written in %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The subtitle cannot be written in %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubtitleParserBase</name>
    <message>
        <source>Not a %1 file: no subtitle found.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubtitleReverseCheckDialog</name>
    <message>
        <source>Subtitle reverse check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Process completed, %1 line(s) swapped</source>
        <translation>Process completed, %1 line(s) swapped</translation>
    </message>
</context>
<context>
    <name>SubtitleTableEditor</name>
    <message>
        <source>The copied lines cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You pressed the shortcut key to modify the axis. Do you want to modify the axis?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to clear content?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>blank time axis %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Dialogs have been merged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to remove selected dialogs?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No again(you can turn on in settings)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 dialogs will be changed to negative, they will be fixed to zero, do it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 dialogs changed, you can undo.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubtitleTableModel</name>
    <message>
        <source>index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>from</source>
        <translation>From</translation>
    </message>
    <message>
        <source>to</source>
        <translation>To</translation>
    </message>
    <message>
        <source>subtitle</source>
        <translation>Subtitle</translation>
    </message>
    <message>
        <source>char count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>word speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>next spacing</source>
        <translation>Next spacing</translation>
    </message>
    <message>
        <source>line count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>layer</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>character name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>voice actor</source>
        <translation>Voice actor</translation>
    </message>
    <message>
        <source>postil</source>
        <translation>Postil</translation>
    </message>
    <message>
        <source>dub index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dub from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dub to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dub text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dub ref text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dub status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dub DU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dub line spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dub character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>accent</source>
        <translation>Accent</translation>
    </message>
    <message>
        <source>sample voice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dub style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>speed</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>pitch</source>
        <translation>Pitch</translation>
    </message>
    <message>
        <source>similarity</source>
        <translation>Similarity</translation>
    </message>
    <message>
        <source>stability</source>
        <translation>Stability</translation>
    </message>
</context>
<context>
    <name>SubtitleTableView</name>
    <message>
        <source>unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Sort by translation char count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by original char count</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubtitleTrackingDialog</name>
    <message>
        <source>SubtitleTrackingDialog</source>
        <translation>Find edit points</translation>
    </message>
    <message>
        <source>Video before editing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit post video</source>
        <translation>Video after editing</translation>
    </message>
    <message>
        <source>Subtitle project file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio similarity threshold is</source>
        <translation>Audio similarity threshold</translation>
    </message>
    <message>
        <source>The maximum length of picture matching is</source>
        <translation>Longest picture match</translation>
    </message>
    <message>
        <source>0.8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>400</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and the value is 0-1. The greater the value, the higher the accuracy</source>
        <translation>from 0 to 1: the greater the value, the higher the accuracy</translation>
    </message>
    <message>
        <source>The larger the value, the slower the matching and the higher the accuracy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After searching, please save the project file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video file</source>
        <translation>Video file</translation>
    </message>
    <message>
        <source>Please select %1 before searching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected pre and post clip videos are the same</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Terminated</source>
        <translation>Search stopped</translation>
    </message>
    <message>
        <source>Find failure</source>
        <translation>Search failed</translation>
    </message>
    <message>
        <source>Failed to detach audio. The input file is incorrect!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to detach audio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculating characteristics of video before clipping %1/%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculating the characteristics of the video after clipping %1/%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finding clip point %1/%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After searching, %1 subtitles are found. It seems that the axis needs to be punched again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SyllableConsistencyDialog</name>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overlap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No overlap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SyllableConsistencyDialog</source>
        <translation>Syllable consistency</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overlap, meaning that the number of syllables in the translation exceeds the number of syllables in the original text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too short, that is, the number of syllables in the translation is less than the number of syllables in the original text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 sentences have been ckecked </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with %1 time overlaps,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with %1 time too short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>total %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SyllableConsistencyModel</name>
    <message>
        <source>index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>from</source>
        <translation>From</translation>
    </message>
    <message>
        <source>to</source>
        <translation>To</translation>
    </message>
    <message>
        <source>original text</source>
        <translation>Original text</translation>
    </message>
    <message>
        <source>translated text</source>
        <translation>Translated text</translation>
    </message>
    <message>
        <source>duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>gap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>original syllable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>translated syllable </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>syllable difference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>difference ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TagCreateDialog</name>
    <message>
        <source>Tag create</source>
        <translation>New tag</translation>
    </message>
    <message>
        <source>color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>superior tag</source>
        <translation>Parent tag</translation>
    </message>
    <message>
        <source>(Not selected as a level)</source>
        <translation>(none: a top-level tag)</translation>
    </message>
    <message>
        <source>tag name</source>
        <translation>Tag name</translation>
    </message>
    <message>
        <source>(No more than 10 words)</source>
        <translation>(10 characters at most)</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TagEditDialog</name>
    <message>
        <source>Tag edit</source>
        <translation>Edit tag</translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tag name</source>
        <translation>Tag name</translation>
    </message>
    <message>
        <source>(No more than 10 words)</source>
        <translation>(10 characters at most)</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tag name should not be empty.</source>
        <translation>The tag name cannot be empty.</translation>
    </message>
    <message>
        <source>The tag name should not be duplicated.</source>
        <translation>A tag of this name already exists.</translation>
    </message>
</context>
<context>
    <name>TagFilterAppliedRangeDialog</name>
    <message>
        <source>TagFilterAppliedRangeDialog</source>
        <translation>Tag filter range</translation>
    </message>
    <message>
        <source>Influence scope of filter results</source>
        <translation>Where filter results show</translation>
    </message>
    <message>
        <source>Show filter results on player</source>
        <translation>Show filter results in the player</translation>
    </message>
    <message>
        <source>Show filter results on graphical axis</source>
        <translation>Show filter results on the axis panel</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TagFilterDialog</name>
    <message>
        <source>Tag Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Select</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TagItemWidget</name>
    <message>
        <source>(Current tag)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TagManagerDialog</name>
    <message>
        <source>Tag manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip: after &quot;set as current&quot;, double-click at the beginning of the caption line to apply the mark to the caption line</source>
        <translation>Tip: after &quot;Set current&quot;, double-click the start of a subtitle line to give it the tag</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to remove the tag?</source>
        <translation>Remove this tag?</translation>
    </message>
    <message>
        <source>The builtin tag can not be removed.</source>
        <translation>A built-in tag cannot be removed.</translation>
    </message>
    <message>
        <source>Have a lower tag can not be removed.</source>
        <translation>A tag with tags below it cannot be removed.</translation>
    </message>
    <message>
        <source>The tag is in use, can not be removed.</source>
        <translation>The tag is in use and cannot be removed.</translation>
    </message>
</context>
<context>
    <name>TagModeDialog</name>
    <message>
        <source>TagModeDialog</source>
        <translation>Tag mode</translation>
    </message>
    <message>
        <source>Please select tags:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip: after the tag mode is started, the newly added caption will automatically apply the tag you selected above.</source>
        <translation>Tip: while tag mode is on, each new subtitle line gets the tags selected above.</translation>
    </message>
    <message>
        <source>Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No tag selected, unable to open tag mode!</source>
        <translation>Select a tag to turn tag mode on.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TaskBatchEditDialog</name>
    <message>
        <source>Task batch edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip: if you need to upload subtitle files in batch, please place the subtitle files in the selected file directory, and the subtitle file name must be consistent with the audio / video file name, and the software will automatically match according to the file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language direction is required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File directory is required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video and audio task setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DeadLine</source>
        <translation>Deadline</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskCloudFileDialog</name>
    <message>
        <source>cloud file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>&lt;empty&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 upload</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskEditDialog</name>
    <message>
        <source>Video task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Document task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task name is required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language direction is required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video or audio file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Document file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DeadLine</source>
        <translation>Deadline</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a source language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a target language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No translation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskItemWidget</name>
    <message>
        <source>Founder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proofreader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recruit begin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task verify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recruit end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task launch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task translating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task proofreading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task repairing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Task terminated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Personal translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cooperation translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Business translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Publish time: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 days %2 hours %3 minutes left</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TbxTermBaseParser</name>
    <message>
        <source>Terms changed by the save: %1. They held control characters a TBX file cannot hold, which were left out.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TermBaseItemWidget</name>
    <message>
        <source>TermBaseItemWidget</source>
        <translation>Term base</translation>
    </message>
    <message>
        <source>Local</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TermBaseLanguagesEdit</name>
    <message>
        <source>Term base languages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Xlsx column custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term remark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicated columns are not allowed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The original and the translation cannot be entered in the same way!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TermBasesDialog</name>
    <message>
        <source>Term bases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last modified time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TermConflictProcessDialog</name>
    <message>
        <source>Term conflict process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>about:blank</source>
        <translation>about:blank</translation>
    </message>
</context>
<context>
    <name>TermEditDialog</name>
    <message>
        <source>Term edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Objection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Human name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phrase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add term</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit term</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The term original should no be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The term translation should no be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select one or more term bases!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TermsCheckDialog</name>
    <message>
        <source>Terms check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detection terminated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking %1/%2... %3 problematic statement detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The check is complete, and %1 problematic statement has been detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term matching, do you want to stop?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TermsCheckPage</name>
    <message>
        <source>TermsCheckPage</source>
        <translation>Batch term correction</translation>
    </message>
    <message>
        <source>Termbase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open dir</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>Load cloud term bases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load local term bases</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to edit project file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 file parsing failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The check is complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking file %1/%2, statement %3/%4... %5 problematic statement detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detection terminated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The termbase file already exists!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The term base file could not be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You opened a non-tbx term base, please save as a tbx file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The term base file could not be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You should log in first. Log in?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TermsCheckWidget</name>
    <message>
        <source>Find and replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use regular expressions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>original from</source>
        <translation>Original from</translation>
    </message>
    <message>
        <source>translation from</source>
        <translation>Translation from</translation>
    </message>
    <message>
        <source>translation to</source>
        <translation>Translation to</translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace in all</source>
        <translation>Replace all</translation>
    </message>
    <message>
        <source>index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>original text</source>
        <translation>Original text</translation>
    </message>
    <message>
        <source>translated text</source>
        <translation>Translated text</translation>
    </message>
    <message>
        <source>related terms</source>
        <translation>Related terms</translation>
    </message>
    <message>
        <source>ignore</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>The check is complete, and %1 problematic statement has been detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select %1/%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t find content!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished searching the document!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complete %1 replacements.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextFilePreviewDialog</name>
    <message>
        <source>Translation line first(common)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original line first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text encoding:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Languages: from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line alignment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detected encoding: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(omitted...)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextTermBaseParser</name>
    <message>
        <source>The file&apos;s text is neither UTF-8 nor %1 and cannot be read without losing characters; save it as UTF-8 and load it again.</source>
        <translation>The file&apos;s text is neither UTF-8 nor %1 and cannot be read without losing characters; save it as UTF-8 and load it again.</translation>
    </message>
    <message>
        <source>The file holds no term: each term is its original on one line and its translation on the next, with an empty line between terms.</source>
        <translation>The file holds no term: each term is its original on one line and its translation on the next, with an empty line between terms.</translation>
    </message>
</context>
<context>
    <name>TextToSpeechWidget</name>
    <message>
        <source>WavFileFilter</source>
        <translation>WAV files (*.wav)</translation>
    </message>
    <message>
        <source>ZipFileFilter</source>
        <translation>Zip files (*.zip)</translation>
    </message>
    <message>
        <source>SrtFileFilter</source>
        <translation>SRT subtitles (*.srt);;All files (*.*)</translation>
    </message>
    <message>
        <source>TextToSpeechWidget</source>
        <translation>Text to speech</translation>
    </message>
    <message>
        <source>Step 1, import the text draft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text draft of the video you need to import will be &quot;automatically broken&quot; by artificial intelligence. If the broken sentences do not meet the requirements, you can also make minor adjustments. After completion, &quot;generate a voiceover script&quot; and perform sentence by sentence intelligent dubbing on the voiceover script.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 2: Intelligent dubbing sentence by sentence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You need to set &quot;accent&quot;, &quot;speaker&quot;, and other &quot;dubbing options&quot; for all the lines in the table below. After completion, you can perform &quot;sentence by sentence dubbing&quot;. If there are any failures, execute them multiple times. After the dubbing is completed, you can &quot;export subtitles&quot; and &quot;export dubbing&quot; to editing software such as PR and Final for video production.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dubbing script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dub options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play dubbing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pronouncing Dict</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relation Dict</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dubbing by sentence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sentence segmentatio</source>
        <translation>Sentence segmentation</translation>
    </message>
    <message>
        <source>Generate Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export segmented dubbing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export entire dubbing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dubbing duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice actor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 sentences have been completed </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save dubbing script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zvuml subtitle (*.zvuml);;all files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to generate dubbing script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current dubbing manuscript has been modified. Do you want to save it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temp file found, use it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export audio failure!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please complete all dubbing first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currently in dubbing, please operate later!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The dubbing text in line %1 is empty. Please correct it before dubbing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current dubbing status is not configured.Please click apply for dubbing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorry, the current network connection is abnormal, please try again later!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to generate voice dubbing data. Please check whether the language in the voice dubbing options is consistent with the text content!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dubbing terminated!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get dub language failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>loading</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>The dubbing of line %1 cannot be read, nothing was exported.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimeProofreadDialog</name>
    <message>
        <source>TimeProofreadDialog</source>
        <translation>Time proofread</translation>
    </message>
</context>
<context>
    <name>TimeProofreadModel</name>
    <message>
        <source>index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>from</source>
        <translation>From</translation>
    </message>
    <message>
        <source>to</source>
        <translation>To</translation>
    </message>
    <message>
        <source>original text</source>
        <translation>Original text</translation>
    </message>
    <message>
        <source>dialect</source>
        <translation>Dialect</translation>
    </message>
    <message>
        <source>voice</source>
        <translation>Voice</translation>
    </message>
</context>
<context>
    <name>TimeProofreadOptionDialog</name>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TimeProofreadOptionDialog</source>
        <translation>Time proofread options</translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice actor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimeProofreadWidget</name>
    <message>
        <source>● Accurately set the language and gender of the speaker in video and voice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>● The subtitle text sequence is consistent with the video voice sequence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>● The number of sentences contained in the video voice within the &quot;text and video alignment range&quot; </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>shall be consistent with the number of subtitle text sentences.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If there is any omission, please make up before punching the shaft; If there are redundant hard subtitles, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>please delete them and then merge them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pronunciation options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please confirm the following before time proofread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text and video alignment range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eliminate background sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Has tagged dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No tagged dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi tagged dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>total %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Force align terminated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Please load subtitle file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All text to be aligned is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some voicecodes are empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start force align ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start create flac ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force align failure, unable to extract audio!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start upload audio ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload audio fail!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start calculation force align ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call doForceAlign fail!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for calculation result ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force align check error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force align finished!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to parse input video file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input video file does not contain an audio stream!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>loading</source>
        <translation>Loading</translation>
    </message>
</context>
<context>
    <name>TimeProofreadWrapPage</name>
    <message>
        <source>Time proofread subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically align subtitle scripts with video voice time and generate a timeline.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View all supported languages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View related tutorials&gt;&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>subtitle</source>
        <translation>Subtitle</translation>
    </message>
    <message>
        <source>video file</source>
        <translation>Video file</translation>
    </message>
    <message>
        <source>subtitle file</source>
        <translation>Subtitle file</translation>
    </message>
</context>
<context>
    <name>ToggleCaseDialog</name>
    <message>
        <source>Convert to lowercase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert to uppercase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sentence case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capitalize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OriginalText</source>
        <translation>Original text</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original text and translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select text</source>
        <translation>Selected text</translation>
    </message>
    <message>
        <source>ToggleCaseDialog</source>
        <translation>Change case</translation>
    </message>
    <message>
        <source>Case setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change scope</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select case setting/please select effective setting</source>
        <translation>Choose a case setting and a scope</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransferFigures</name>
    <message>
        <source>More than one day</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransferPopupMenu</name>
    <message>
        <source>view all</source>
        <translation>View all</translation>
    </message>
</context>
<context>
    <name>TranslateBatchDialog</name>
    <message>
        <source>Translate batch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translate completed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine translation is in progress. Please wait patiently. If you want to force manual stop, the number of machine translation characters consumed cannot be returned.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service stop confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine translation failed: the translation service gave no usable answer.</source>
        <translation>Machine translation failed: the translation service gave no usable answer.</translation>
    </message>
    <message>
        <source>Machine translation failed: %1</source>
        <translation>Machine translation failed: %1</translation>
    </message>
    <message>
        <source>No line was translated: the translation service returned no text.</source>
        <translation>No line was translated: the translation service returned no text.</translation>
    </message>
    <message>
        <source>Translate completed! Lines without a translation: %1</source>
        <translation>Translate completed! Lines without a translation: %1</translation>
    </message>
</context>
<context>
    <name>TranslationPropertyDialog</name>
    <message>
        <source>Translation property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation line first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TypoCheckDialog</name>
    <message>
        <source>Typo check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original dialect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation dialect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check error range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Typo suggestion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>curPart</source>
        <translation>Current part</translation>
    </message>
    <message>
        <source>allPart</source>
        <translation>All parts</translation>
    </message>
    <message>
        <source>Please select a check option at least!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spelling check completed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking %1 / %2...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 errors checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>accept</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>reject</source>
        <translation>Reject</translation>
    </message>
    <message>
        <source>ignore</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>Spelling check ended, but %1 lines could not be checked: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>error %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2 lines not checked</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UnitConversionDialog</name>
    <message>
        <source>Unit conversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>metre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>km</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>feet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>furlong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ounce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>jin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>newton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lbf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kilo newton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ton force</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>square meter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>square cm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>square km</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>square feet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>square inch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>square mile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>square yard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>acre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hectare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese mu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cubic meter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cubic cm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cubic feet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cubic inch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cubic yard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bushel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fluids volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>liter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>milliliter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>liquid ounce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gallon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>celsius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fahrenheit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source>total seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>total milliseconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>srt time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ass time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>The current version is too old, the new version will be downloaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New version available, download?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New version available,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore this version</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UploadCloudDialog</name>
    <message>
        <source>Upload to cloud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload video file and  create a new task </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UploadTaskItemWidget</name>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting to calculation md5...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting to be compressed...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compressed failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculation md5 interrupted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compress interrupted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flash upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AI translating...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AI translate failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AI translate successfully</source>
        <translation>AI translation finished.</translation>
    </message>
    <message>
        <source>Pause upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neither audio nor video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file changed after it was prepared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the encryption key cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UploadTaskPopupWidget</name>
    <message>
        <source>Upload Item</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UploadToCloudDialog</name>
    <message>
        <source>Upload to Cloud</source>
        <translation>Upload to cloud</translation>
    </message>
    <message>
        <source>modify name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>template name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(No more than 10 words)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name cannot be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A name is longer than 10 words!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Uploader</name>
    <message>
        <source>Read file error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Json error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoChargedRuleDialog</name>
    <message>
        <source>Video charged rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Less than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>seconds will be ignored,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Enter 0, ignore the rule)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Greater or equal </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, less than</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>will be 0.5 minutes,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Enter Numbers before and after, ignore this rule)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>will be 1 minutes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoClipDialog</name>
    <message>
        <source>Video clip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle and Video</source>
        <translation>Subtitle and video</translation>
    </message>
    <message>
        <source>Subtitle file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time range:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle maked into video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle separated from video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ASS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Style template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SRT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start/Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop making?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output path should not be empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output file cannot be one of the input files!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Making progress: %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make interupted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make completed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make failed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoConcatDialog</name>
    <message>
        <source>Video concat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compressing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compress completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compress error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The task is in progress.Please stop the task before removing it!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The task is in progress.Please stop the task before clearing it!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to clear?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suppression completed, task %1 Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percent: %1%, cost: %2, remain: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass two</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compress error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compress completed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoConcatInputDialog</name>
    <message>
        <source>Input files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please input video file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoConcatTaskDialog</name>
    <message>
        <source>Watermark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio normalize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video concat task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video bit rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio bit rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kb/s</source>
        <translation>kb/s</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pixel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ABR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPU-2Pass</source>
        <translation>GPU two-pass</translation>
    </message>
    <message>
        <source>2Pass</source>
        <translation>Two-pass</translation>
    </message>
    <message>
        <source>CRF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Misc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio normalize, the range is 0-100.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_merge</source>
        <translation>_merge</translation>
    </message>
    <message>
        <source>Are you sure to clear?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please add one video at least!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please input output file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please input bit rate!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please input resolution!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoConvertPage</name>
    <message>
        <source>VideoConvertPage</source>
        <translation>Video Convert</translation>
    </message>
    <message>
        <source>video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>output</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>format setting</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>video format</source>
        <translation>Video format</translation>
    </message>
    <message>
        <source>audio format</source>
        <translation>Audio format</translation>
    </message>
    <message>
        <source>output format</source>
        <translation>Output format</translation>
    </message>
    <message>
        <source>video setting</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>video width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>video height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>frame rate</source>
        <translation>Frame rate</translation>
    </message>
    <message>
        <source>video bitrate</source>
        <translation>Video bitrate</translation>
    </message>
    <message>
        <source>kb/s</source>
        <translation>kb/s</translation>
    </message>
    <message>
        <source>speed</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>audio setting</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>sample rate</source>
        <translation>Sample rate</translation>
    </message>
    <message>
        <source>channels</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>audio bitrate</source>
        <translation>Audio bitrate</translation>
    </message>
    <message>
        <source>start convert</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>video file</source>
        <translation>Video file</translation>
    </message>
    <message>
        <source>Is Running</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>output file</source>
        <translation>Output file</translation>
    </message>
    <message>
        <source>_convert_version</source>
        <translation>_convert_version</translation>
    </message>
    <message>
        <source>subtitle output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Process finished exitcode=%1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Time=%1 Total Time=%2 Percent=%3%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed=</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoCutPage</name>
    <message>
        <source>VideoCutPage</source>
        <translation>Video Cut</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>back 3s</source>
        <translation>Back 3 s</translation>
    </message>
    <message>
        <source>back 1s</source>
        <translation>Back 1 s</translation>
    </message>
    <message>
        <source>play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>forward 1s</source>
        <translation>Forward 1 s</translation>
    </message>
    <message>
        <source>forward 3s</source>
        <translation>Forward 3 s</translation>
    </message>
    <message>
        <source>volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video file</source>
        <translation>Video file</translation>
    </message>
    <message>
        <source>subtitle</source>
        <translation>Subtitle</translation>
    </message>
    <message>
        <source>output dir</source>
        <translation>Output folder</translation>
    </message>
    <message>
        <source>Time cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill Current time</source>
        <translation>Use current time</translation>
    </message>
    <message>
        <source>start time</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>end time</source>
        <translation>End time</translation>
    </message>
    <message>
        <source>append paragraph</source>
        <translation>Add segment</translation>
    </message>
    <message>
        <source>modify</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>Divide setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Divide into</translation>
    </message>
    <message>
        <source>slice</source>
        <translation>parts</translation>
    </message>
    <message>
        <source>divide verage</source>
        <translation>Divide evenly</translation>
    </message>
    <message>
        <source>start cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>transcode</source>
        <translation>Transcode</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>subtitle file</source>
        <translation>Subtitle file</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is an error in your video frame, please use the &quot;video suppression&quot; function to re suppress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>end time must greater than start time</source>
        <translation>The end time must be later than the start time.</translation>
    </message>
    <message>
        <source>_part</source>
        <translation>_part</translation>
    </message>
    <message>
        <source>video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>subtitle output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start video cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Process finished exitcode=%1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Time=%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed=</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoDownloadOptionDialog</name>
    <message>
        <source>Task video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cloud video file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filename:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video not uploaded, or is being processed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use selected local file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoExtractPage</name>
    <message>
        <source>VideoExtractPage</source>
        <translation>Video Extract</translation>
    </message>
    <message>
        <source>video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>export media</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>media track</source>
        <translation>Tracks</translation>
    </message>
    <message>
        <source>trakck info</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>start extract</source>
        <translation>Extract</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>video file</source>
        <translation>Video file</translation>
    </message>
    <message>
        <source>Is Running</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle Track is empty</source>
        <translation>The subtitle track is empty.</translation>
    </message>
    <message>
        <source>Parse Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not support format.</source>
        <translation>This format is not supported.</translation>
    </message>
    <message>
        <source>subtitle output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No stream selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Process finished exitcode=%1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle export </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Time=%1 Total Time=%2 Percent=%3%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoFastStartDialog</name>
    <message>
        <source>Extremely precise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Very precise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More accurate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generally accurate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unchanged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP4/MOV faststarter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag precisely:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add mp4/mov file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to remove?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to clear?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Process completed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to stop?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoInfoPage</name>
    <message>
        <source>Open a file or a directory, or simply drag n drop files in the window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VideoInfoPage</source>
        <translation>Video Info</translation>
    </message>
    <message>
        <source>video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Frame rate instruction</source>
        <translation>Frame rate</translation>
    </message>
    <message>
        <source>video file</source>
        <translation>Video file</translation>
    </message>
    <message>
        <source>fps, the duration of a frame is %1 ms.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detail information</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Interlaced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progressive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Resolution: %1x%2</source>
        <translation>Video resolution: %1 x %2</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>millisecond</source>
        <translation>Millisecond</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OverallBitRate:</source>
        <translation>Overall bit rate:</translation>
    </message>
    <message>
        <source>FileSize:</source>
        <translation>File size:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dynamic Frame Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed Frame Rate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoMakingPage</name>
    <message>
        <source>Notice:speed faster, but quality may be lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio normalize, the range is 0-100.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom bit rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High: 1800K, 192K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MidHigh: 1500K, 128K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium: 1200K, 96K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low: 600K, 48K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original bit rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video file</source>
        <translation>Video file</translation>
    </message>
    <message>
        <source>subtitle file</source>
        <translation>Subtitle file</translation>
    </message>
    <message>
        <source>output file</source>
        <translation>Output file</translation>
    </message>
    <message>
        <source>_make_version</source>
        <translation>_make_version</translation>
    </message>
    <message>
        <source>Unable to find %1 file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output file size is about:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input video should not be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input video file not found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle file not found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output file should not be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output file cannot be one of the input files!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output file already exists, overwrite?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please set time range!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video make failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You did not specify a watermark image path. Please deselect the watermark Settings or click Watermark Settings to specify a watermark image path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You specified that the watermark image file does not exist, please click watermark Settings to change a watermark image path</source>
        <translation>The watermark picture does not exist; choose another in the watermark settings.</translation>
    </message>
    <message>
        <source>The AD file %1 you specified does not exist, please click the AD Settings to change</source>
        <translation>The advertisement file %1 does not exist; choose another in the advertisement settings.</translation>
    </message>
    <message>
        <source>Start making...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The video is vfr, converting to crf...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percent: %1%, cost: %2, remain: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass two</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video make Stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video making is completed, and the machine is about to shut down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancle</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Video make successfully.</source>
        <translation>Video made.</translation>
    </message>
    <message>
        <source>encode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPU-2Pass</source>
        <translation>GPU two-pass</translation>
    </message>
    <message>
        <source>ABR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CRF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2Pass</source>
        <translation>Two-pass</translation>
    </message>
    <message>
        <source>KeepAspectRatio</source>
        <translation>Keep aspect ratio</translation>
    </message>
    <message>
        <source>UserDefine</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>KeepVideoTime</source>
        <translation>Keep video time</translation>
    </message>
    <message>
        <source>KeepSubtitleTime</source>
        <translation>Keep subtitle time</translation>
    </message>
    <message>
        <source>Audio normalize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rotate angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>watermark</source>
        <translation>Watermark</translation>
    </message>
    <message>
        <source>ad setting</source>
        <translation>Ad setting</translation>
    </message>
    <message>
        <source>Use AviSynth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avs setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>export avs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start making</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Import args</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export args</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shut down after completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto scroll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>subtitle</source>
        <translation>Subtitle</translation>
    </message>
    <message>
        <source>output</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>encode mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mux format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video codec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio codec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bitrate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>video_rate</source>
        <translation>Video bitrate</translation>
    </message>
    <message>
        <source>kb/s</source>
        <translation>kb/s</translation>
    </message>
    <message>
        <source>audio_rate</source>
        <translation>Audio bitrate</translation>
    </message>
    <message>
        <source>resolution ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>pixel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>video time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start time </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>end time</source>
        <translation>End time</translation>
    </message>
    <message>
        <source>misc setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>require these fonts, please check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The preview needs AviSynth, which is not available on this system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoMuxDialog</name>
    <message>
        <source>Video mux</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mux type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mkv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mp4</source>
        <translation>mp4</translation>
    </message>
    <message>
        <source>Video file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start mux</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_mux</source>
        <translation>_mux</translation>
    </message>
    <message>
        <source>, %1 %2 milliseconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>advance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set offset time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset milliseconds, positive for delay, negative for advance:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please input a video.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please input the output file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mux error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mux completed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoPlayerWrapWidget</name>
    <message>
        <source>Video files (%1);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VideoPlayerWrapWidget</source>
        <translation>Video player</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>back 3s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>back 1s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>forward 1s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>forward 3s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fill start time</source>
        <translation>Fill start time</translation>
    </message>
    <message>
        <source>fill end time</source>
        <translation>Fill end time</translation>
    </message>
    <message>
        <source>track dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>speed</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>There is an error in your video frame, please use the &quot;video suppression&quot; function to re suppress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>video file</source>
        <translation>Video file</translation>
    </message>
</context>
<context>
    <name>VideoProcessTool</name>
    <message>
        <source>Calculating original file MD5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compressing trial audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculating trial audio MD5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compressing trial video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculating trial video MD5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extracting audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculating audio MD5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compressing video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculating video MD5</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoToolCommon</name>
    <message>
        <source> input file_path cann&apos;t be empty.</source>
        <translation> path cannot be empty.</translation>
    </message>
    <message>
        <source> input file_path does not exist.</source>
        <translation> file does not exist.</translation>
    </message>
    <message>
        <source> input file_path is invalid.</source>
        <translation> path is not valid.</translation>
    </message>
    <message>
        <source>The output file cannot be one of the input files!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>success.</source>
        <translation>Done.</translation>
    </message>
    <message>
        <source>failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancel.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoToolPage</name>
    <message>
        <source>Video Convert Description</source>
        <translation>Convert videos quickly</translation>
    </message>
    <message>
        <source>Video concat Description</source>
        <translation>Join videos in batches, with videos and subtitles burnt together</translation>
    </message>
    <message>
        <source>Compression queue description</source>
        <translation>Add several compression jobs and run them in order</translation>
    </message>
    <message>
        <source>Video Cut Description</source>
        <translation>Cut a video into parts quickly</translation>
    </message>
    <message>
        <source>Video Extract Description</source>
        <translation>Extract video, audio and subtitles into separate files</translation>
    </message>
    <message>
        <source>Video Merge Description</source>
        <translation>Pack video, audio and subtitles into one video file</translation>
    </message>
    <message>
        <source>Video Info Description</source>
        <translation>Analyse the contents of videos and audio</translation>
    </message>
    <message>
        <source>Listen record Description</source>
        <translation>Type subtitles quickly while the video plays</translation>
    </message>
    <message>
        <source>Merge subtitles description</source>
        <translation>Merge the subtitles of a video that was split into parts</translation>
    </message>
    <message>
        <source>Replace audio description</source>
        <translation>Replace the sound of a video</translation>
    </message>
    <message>
        <source>Audio compress description</source>
        <translation>Turn audio into a video of plain or transparent pictures</translation>
    </message>
    <message>
        <source>Mix subtitles description</source>
        <translation>Mix subtitles by text similarity and timing differences</translation>
    </message>
    <message>
        <source>Subtitle convert batch description</source>
        <translation>Convert subtitle formats in batches</translation>
    </message>
    <message>
        <source>Video fast start description</source>
        <translation>Let MP4/MOV files play while they download</translation>
    </message>
    <message>
        <source>Mkv to mp4 tool description</source>
        <translation>Convert MKV videos to MP4</translation>
    </message>
    <message>
        <source>Statistics tool description</source>
        <translation>Count durations and lines of videos and subtitles in batches; export the results</translation>
    </message>
    <message>
        <source>Remove watermark tool description</source>
        <translation>Remove watermarks and logos from pictures and videos</translation>
    </message>
    <message>
        <source>Iyuno imt file to zvuml project file description</source>
        <translation>Turn Iyuno imt files into zvuml project files</translation>
    </message>
    <message>
        <source>VideoToolPage</source>
        <translation>Video tools</translation>
    </message>
    <message>
        <source>Video Convert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video concat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compression queue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Extract</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Merge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listen record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio compress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mix subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle convert batch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video fast start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mkv to mp4 tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove watermark tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find edit points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find and mark the subtitles that need to be rotated again according to the video before and after editing and the subtitle project file before editing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iyuno imt file to zvuml project file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch term correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch replace text with inconsistent terminology in multiple engineering files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoWatermarkRemovePage</name>
    <message>
        <source>You can drag file or picture to edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VideoRemoveWatermarkPage</source>
        <translation>Remove watermark tool</translation>
    </message>
    <message>
        <source>back 3s</source>
        <translation>Back 3 s</translation>
    </message>
    <message>
        <source>back 1s</source>
        <translation>Back 1 s</translation>
    </message>
    <message>
        <source>play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>forward 1s</source>
        <translation>Forward 1 s</translation>
    </message>
    <message>
        <source>forward 3s</source>
        <translation>Forward 3 s</translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video file</source>
        <translation>Video file</translation>
    </message>
    <message>
        <source>output file</source>
        <translation>Output file</translation>
    </message>
    <message>
        <source>Position and size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Band</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time slicing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start time</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>Fill Current time</source>
        <translation>Use current time</translation>
    </message>
    <message>
        <source>end time</source>
        <translation>End time</translation>
    </message>
    <message>
        <source>modify</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>append</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>start Remove Watermark</source>
        <translation>Remove watermark</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>preview Remove Watermark</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Is Running</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>There is an error in your video frame, please use the &quot;video suppression&quot; function to re suppress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>end time must greater than start time</source>
        <translation>The end time must be later than the start time.</translation>
    </message>
    <message>
        <source>_removewatermark</source>
        <translation>_removewatermark</translation>
    </message>
    <message>
        <source> input file_path cann&apos;t be empty.</source>
        <translation> path cannot be empty.</translation>
    </message>
    <message>
        <source>output</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>subtitle output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> input file_path does not exist.</source>
        <translation> file does not exist.</translation>
    </message>
    <message>
        <source> input file_path is invalid.</source>
        <translation> path is not valid.</translation>
    </message>
    <message>
        <source>No mask has a time range.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Current Time=%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Process finished exitcode=%1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>success.</source>
        <translation>Done.</translation>
    </message>
    <message>
        <source>failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancel.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewSubtitleDialog</name>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VoiceActorListDialog</name>
    <message>
        <source>VoiceActorListDialog</source>
        <translation>Voice actor list</translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a character and press the S key to set the character to the selected subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>character name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>actor</source>
        <translation>Actor</translation>
    </message>
    <message>
        <source>language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>dialect</source>
        <translation>Dialect</translation>
    </message>
    <message>
        <source>Voice actor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaking style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaking rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Associated subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>audition</source>
        <translation>Audition</translation>
    </message>
    <message>
        <source>Actor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charactor Voice:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audition:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice actor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaking style:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No dubbing required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>view</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Name cannot be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current list contains the same character, please add again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to generate temporary dubbing file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current character has been referenced.  Are you sure you want to delete it?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VoiceCharacter</name>
    <message>
        <source>The file format you imported is incorrect</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VoiceTrackListDialog</name>
    <message>
        <source>VoiceTrackListDialog</source>
        <translation>Cloned voice list</translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a character and press the A key to add the selected subtitle time period to the character
Select a character and press the S key to set the character to the selected subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound similarity ≥</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>31</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>% is considered the same character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separate voice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog recognition </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time slot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trial content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>translation</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>Character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emotion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time slot</source>
        <comment>column title</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Associated subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>view</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Character cannot be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current list contains the same character, please add again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current character has been referenced.  Are you sure you want to delete it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to save the sound track table?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cloning Success</source>
        <translation>Voice cloned.</translation>
    </message>
    <message>
        <source>Cloning failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to generate temporary directory!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please set the video file first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error parsing video file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cloning...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separating vocals and music...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eliminate succeeded!</source>
        <translation>Removed.</translation>
    </message>
    <message>
        <source>Unknown error separating vocal and music!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create slices failure!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create slices range error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in cloning voice line, slice list is empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success in cloning voice line!</source>
        <translation>Voice line cloned.</translation>
    </message>
    <message>
        <source>Error in cloning voice line!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clone voice does not support the current language!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current dubbing text is empty, please reselect!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error verifying voice track data, unable to clone!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synthesis...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synthesis failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to generate temporary dubbing file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successfully synthesized</source>
        <translation>Synthesized.</translation>
    </message>
    <message>
        <source>Failed to download track time slice!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VolumeWidget</name>
    <message>
        <source>VolumeWidget</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>0%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WatermarkDialog</name>
    <message>
        <source>WatermarkDialog</source>
        <translation>Watermark</translation>
    </message>
    <message>
        <source>left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>top</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>image size</source>
        <translation>Image size</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>picture path</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>leftright</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>px</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>topbotton</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>image file</source>
        <translation>Image file</translation>
    </message>
</context>
<context>
    <name>WebDataClearOptionDialog</name>
    <message>
        <source>Web data clear option</source>
        <translation>Clear web data</translation>
    </message>
    <message>
        <source>Clear web storage(you can log out)</source>
        <translation>Clear web storage (signs you out)</translation>
    </message>
    <message>
        <source>Clear image and file cache(you can release %1. It will be slow when start next time)</source>
        <translation>Clear the image and file cache (frees %1; the next start is slower)</translation>
    </message>
    <message>
        <source>Note: web cache will be cleared after quit.</source>
        <translation>Note: the web cache is cleared when the program quits.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WordsHighlightDialog</name>
    <message>
        <source>Words highlight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whole word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highlight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel highlight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a word for highlight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit a word for highlight</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XlsxTermBaseParser</name>
    <message>
        <source>A part of this workbook unpacks to more than %1 MB, far more than a term base holds; the file was not read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is no Excel workbook (.xlsx).</source>
        <translation>The file is no Excel workbook (.xlsx).</translation>
    </message>
</context>
</TS>
